#pragma once

#include <map>
#include <optional>

#include "obs/calendar.h"
#include "obs/dating_times.h"
#include "obs/records.h"

namespace decoder {

/// Across a pause of about a whole week, the seconds of the week that a recording counts run on as if there were
/// none, and where no orbit is heard beside the epochs (see WeekJumps) only the codes tell it. Over a true step each
/// satellite's range changes by less than a kilometre a second, and the receiver's clock changes all of them alike;
/// days later the satellites stand elsewhere, and their ranges differ from the epoch before by hundreds of
/// kilometres, each by another amount.
class RangeJumps {
public:
    /// At the next epoch, whose time counts as those before it: the weeks by which the count moves on from it, mostly
    /// 0. The codes cannot tell a pause of more weeks from one: the times that date the recording tell how many
    /// (obs::DatingTimes::weeks_after_jump).
    int weeks_on(const obs::ObsRecord& epoch, const obs::DatingTimes& dating);

    /// At the next epoch, whose time counts as those before it and may go back: whether its codes jump from those
    /// of the epoch before by more than the time between allows.
    bool jumps(const obs::ObsRecord& epoch);

    /// The count moved on by `weeks` from the next epoch, as something else told.
    void move_on(int weeks) {
        if (time_) *time_ += weeks * obs::kSecondsPerWeek;
    }

private:
    std::optional<double> time_;     ///< of the epoch before, in the count as moved
    std::map<int, double> codes_m_;  ///< of its satellites, by number
};

}  // namespace decoder
