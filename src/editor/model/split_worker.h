#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "editor/model/split_plan.h"

namespace editor {

struct SplitStatus {
    enum class State { kRunning, kDone, kCancelled, kFailed };

    State state = State::kRunning;
    int percent = 0;   ///< of the source that is being copied
    std::string text;  ///< what is being written; after a failure, what went wrong
};

/// Writes the pieces of a plan, telling `report` how far it is; `report` gives false to cancel. A piece appears under
/// its name only when it is complete, so a cancel or a failure leaves the earlier pieces and harms nothing else.
SplitStatus SplitMergeThread(const SplitPlan& plan, const std::function<bool(const SplitStatus&)>& report);

/// Runs SplitMergeThread on a thread of its own. The plan's files must not be edited or closed while it lives.
class SplitWorker {
public:
    explicit SplitWorker(SplitPlan plan);
    /// Cancels what is left to do and waits for the thread.
    ~SplitWorker();

    SplitStatus status() const;

private:
    void publish(const SplitStatus& status);

    SplitPlan plan_;
    std::atomic<bool> cancelled_ = false;
    mutable std::mutex mutex_;
    SplitStatus status_;
    std::thread thread_;
};

}  // namespace editor
