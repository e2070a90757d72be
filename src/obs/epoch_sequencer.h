#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "obs/records.h"

namespace obs {

/// Epoch times that differ by less than this are the same time, in seconds.
inline constexpr double kSameTime = 1e-6;

/// Passes records on in their order, without the epochs that are empty, repeat a time or go back.
///
/// An epoch is held until the next one confirms it. So one stray time far ahead costs that epoch and not all that
/// follow, and a real gap costs nothing.
class EpochSequencer final : public RecordSink {
public:
    explicit EpochSequencer(RecordSink& sink) : sink_(sink) {}

    void write(const ObsRecord& epoch) override;
    void write(const NavRecord& position) override;
    void write(const EventRecord& event) override;

    /// Passes on what is held. Call it before the output is closed.
    void flush();

    /// Flushes, then takes the next epoch as the first of a new file.
    void restart();

    /// A time that the receiver counts from the start of each week, continued from the epochs so far: 5 after
    /// 604790 gives 604805.
    double run_on(double seconds_of_week) const;

private:
    struct Held {
        bool present = false;
        ObsRecord epoch;
        std::vector<std::variant<NavRecord, EventRecord>> following;
    };
    enum class Keep { kLatest, kChallenger };

    template <class Record>
    void hold_or_pass(const Record& record);
    void settle(Keep keep);
    void release(Held& held, bool with_epoch);
    void hold(Held& held);

    RecordSink& sink_;
    std::optional<double> passed_;     ///< time of the last epoch passed on to this file
    std::optional<double> reference_;  ///< the same, but kept over a restart
    ObsRecord incoming_;
    Held latest_;      ///< not yet confirmed
    Held challenger_;  ///< came after `latest_` with an earlier time: one of the two is wrong
};

}  // namespace obs
