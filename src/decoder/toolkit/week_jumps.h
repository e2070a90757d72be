#pragma once

#include <optional>
#include <vector>

#include "decoder/gps/gps_epoch.h"
#include "decoder/toolkit/observation_output.h"
#include "decoder/toolkit/range_jumps.h"
#include "obs/records.h"

namespace decoder {

/// Across a pause of about a whole week, the seconds of the week that a recording counts run on as if there were none:
/// only the orbits heard after it tell that a week has passed. Each orbit tells the week that the epochs' count must
/// start from to put its toe beside the epoch that it comes with, and all of a recording's tell the same, so long as
/// its count holds. Where the orbits heard before an epoch agree on another week than those before them, the count
/// has to move on by the difference from that epoch on.
class WeekJumps {
public:
    /// An orbit of satellite `prn` with this `toe`, its week that of toe, heard since the epoch before.
    void hear(int prn, const GpsEpoch& toe);

    /// At the next epoch, at `time` as counted from the start of the count's week: the weeks by which the count moves
    /// on from it, mostly 0. Each orbit heard since the epoch before tells the week that puts its toe within half a
    /// week of `time`. Two satellites, and most of those orbits, must agree on it, so that one damaged orbit, or a few
    /// that a receiver still held, move nothing.
    int weeks_on(double time);

    /// Whether the orbits heard before the epoch of the last `weeks_on` told the week that its count starts from,
    /// whether it moved or not.
    bool told() const { return told_; }

    /// Whether a pause lies before the next epoch, whose time counts as those before it: where the time goes back, or
    /// skips on by more than the log's interval, or, where it runs on as if there were none, the codes jump
    /// (RangeJumps). A receiver that starts again logs epochs before it has heard an orbit, and what the orbits tell
    /// holds from the pause on (obs::EpochSequencer::begin_pause). Call it before `weeks_on`.
    bool pauses_before(const obs::ObsRecord& epoch);

    /// All of it at the next epoch of `output`, whose receiver logs the orbits before the epoch that they came with,
    /// and whose `epoch.time` holds the seconds of the week that it counts: sets that time as `output` runs it on and
    /// moves it, and gives the weeks by which the orbits heard since the epoch before moved the count on, mostly 0.
    /// After a pause the epochs wait in `output` for the orbits that tell their week. Where the orbits move the count
    /// on with no pause shown before the epoch, the epochs before it may be a week off, and `output` is told.
    int follow(ObservationOutput& output, obs::ObsRecord& epoch);

private:
    struct Heard {
        int prn;
        GpsEpoch toe;
    };

    std::optional<int> week_;  ///< that the count starts from, as the orbits so far tell it
    std::vector<Heard> heard_;
    bool told_ = false;
    std::optional<double> last_time_;  ///< of the epoch before, in the count as moved
    std::optional<double> interval_;   ///< the shortest step between epochs so far
    RangeJumps ranges_;
};

}  // namespace decoder
