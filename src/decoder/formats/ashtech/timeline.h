#pragma once

#include <deque>
#include <limits>
#include <optional>
#include <vector>

#include "decoder/formats/ashtech/epoch_record.h"
#include "obs/dating_times.h"

namespace decoder::ashtech {

/// The records from offset `begin` up to `end`, which the receiver stamped three hours early.
struct EarlyStretch {
    std::int64_t begin = 0;
    std::int64_t end = 0;
};

/// The epochs of a B file with their true times, counted from the start of the first one's week.
///
/// A receiver's clock can fall back by the three hours between Moscow and Greenwich for a while. Such epochs are put
/// right; those with a stray time are left out here, before they can split a file, and counted.
class Timeline {
public:
    /// `input` stands behind the file header. `dating` moves an epoch after a pause of more than a day by a week
    /// where only that puts it near an ephemeris; it may be null.
    Timeline(Input& input, const Receiver& receiver, EarlyStretch early = {}, const obs::DatingTimes* dating = nullptr)
        : input_(input), receiver_(receiver), early_(early), dating_(dating) {}

    std::optional<Epoch> next();

    /// The epoch that `next` gave last lies `weeks` later than its time, across a pause that the seconds of the week
    /// do not show: the epochs after it follow it.
    void move_on(int weeks);

    /// The epochs left out for their stray times, and the times of the first of them, counted as those of `next`.
    std::int64_t strays() const { return strays_; }
    const std::vector<double>& stray_times() const { return stray_times_; }

private:
    struct Placed {
        double time = 0;
        bool fell_back = false;  ///< three hours were added, because the clock stepped back by as much
    };

    Placed place(const Epoch& epoch, const std::optional<Placed>& previous) const;
    bool is_stray(const Placed& placed) const;
    double counted_as_next(double stray_time) const;
    void leave_out_stray(double time);

    Input& input_;
    const Receiver& receiver_;
    EarlyStretch early_;
    const obs::DatingTimes* dating_;
    std::deque<Epoch> ahead_;
    std::optional<Placed> last_;  ///< of the last epoch with satellites
    std::int64_t strays_ = 0;
    std::vector<double> stray_times_;
};

/// Tells the pauses that end a file from the ordinary spacing of its epochs.
class GapRule {
public:
    /// A limit that does not exceed the recording interval never splits.
    explicit GapRule(int limit_s) : limit_(limit_s) {}

    /// Takes the next epoch's time; true when that epoch begins a new file.
    bool splits_at(double time);

    /// The last epoch has begun a new file for another reason.
    void begin_file() { interval_ = std::numeric_limits<double>::infinity(); }

private:
    double limit_;
    double interval_ = std::numeric_limits<double>::infinity();
    std::optional<double> last_;
};

/// Looks for the first place where the clock jumps ahead by three hours, and gives the epochs that led up to it
/// since the last split. Knowing them before anything is written, the conversion writes each epoch exactly once.
EarlyStretch find_early_stretch(Input& input, const Receiver& receiver, GapRule gaps);

}  // namespace decoder::ashtech
