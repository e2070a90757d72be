#pragma once

#include <map>
#include <optional>
#include <set>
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
    /// What the week beside an orbit tells of the count's.
    enum class Tells {
        kByToe,  ///< it is the week of `toe`, which lies within hours of the epoch
        /// It is the week in which the orbit's sending began, given with the epoch's own seconds of the week, as where
        /// a receiver numbers the week of sending and logs the orbit as it comes: the epoch lies in it or a later one.
        kBySending,
        /// Nothing, as near the ends of a week, but the receiver has heard the orbits after a pause: what they tell
        /// will be told no better later.
        kNothing,
    };

    /// An orbit of satellite `prn` heard since the epoch before, with its week and `toe`, or as `tells` says.
    void hear(int prn, const GpsEpoch& toe, Tells tells = Tells::kByToe);

    /// At the next epoch, at `time` as counted from the start of the count's week: the weeks by which the count moves
    /// on from it, mostly 0. Each orbit heard since the epoch before tells the week that puts its toe within half a
    /// week of `time`. Two satellites, and most of those orbits, must agree on it, so that one damaged orbit, or a few
    /// that a receiver still held, move nothing.
    int weeks_on(double time);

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
        bool by_sending;
    };

    /// The week that each orbit tells; the highest that two of those by sending tell, for all of them.
    std::map<int, std::set<int>> told_weeks(double time) const;

    std::optional<int> week_;  ///< that the count starts from, as the orbits so far tell it
    std::vector<Heard> heard_;
    bool heard_others_ = false;  ///< orbits that tell no week, since the epoch before
    bool told_ = false;
    std::optional<double> last_time_;  ///< of the epoch before, in the count as moved
    std::optional<double> interval_;   ///< the shortest step between epochs so far
    RangeJumps ranges_;
};

}  // namespace decoder
