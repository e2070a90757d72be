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
    /// An orbit of satellite `prn` with this `toe`, its week that of toe, heard since the epoch before. One whose week
    /// cannot be told for sure, as near the ends of a week where a receiver numbers the week of sending, tells
    /// nothing, but shows that the receiver has heard the orbits after a pause: they will tell no better later.
    void hear(int prn, const GpsEpoch& toe, bool tells_week = true);

    /// At the next epoch, at `time` as counted from the start of the count's week: the weeks by which the count moves
    /// on from it, mostly 0. Each orbit heard since the epoch before tells the week that puts its toe within half a
    /// week of `time`. Two satellites, and most of those orbits, must agree on it, so that one damaged orbit, or a few
    /// that a receiver still held, move nothing.
    /// After a pause that the codes show (see RangeJumps), where the orbits heard after it tell nothing, the count
    /// moves on by the one week that the codes tell, and `moved_by_codes` says so.
    int weeks_on(double time);

    /// Whether the last move came from the codes alone, which cannot tell a pause of more weeks from one.
    bool moved_by_codes() const { return moved_by_codes_; }

    /// Whether the orbits heard before the epoch of the last `weeks_on` told the week that its count starts from,
    /// whether it moved or not, or were all that the receiver will tell of it.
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

    /// The count moved on by `weeks` from the epoch just taken, as something else, such as the codes, told.
    void move_on(int weeks);

private:
    struct Heard {
        int prn;
        GpsEpoch toe;
    };

    std::optional<int> week_;  ///< that the count starts from, as the orbits so far tell it
    std::vector<Heard> heard_;
    bool heard_others_ = false;  ///< orbits that tell no week, since the epoch before
    bool told_ = false;
    bool codes_jumped_ = false;  ///< before an epoch since the orbits last told the week
    bool moved_by_codes_ = false;
    bool long_pause_ = false;               ///< of hours or more, before an epoch since the orbits last told the week
    bool untold_ = false;                   ///< the orbits after such a pause told nothing
    double before_pause_ = 0;               ///< the time of the epoch before it
    std::optional<double> undated_before_;  ///< the same, where the first orbits to tell the week came after it
    std::optional<double> last_time_;       ///< of the epoch before, in the count as moved
    std::optional<double> interval_;        ///< the shortest step between epochs so far
    RangeJumps ranges_;
};

}  // namespace decoder
