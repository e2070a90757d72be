#pragma once

#include <optional>
#include <vector>

#include "decoder/formats/saab/raw_reports.h"
#include "decoder/toolkit/week_jumps.h"
#include "decoder/toolkit/week_vote.h"

namespace decoder::saab {

/// Dates a raw recording, whose epochs name no week, by what its ephemerides agree on.
class RecordingWeek {
public:
    /// At an epoch whose seconds of the week run on to `time`, before `note_epoch`: the weeks by which the ephemerides
    /// heard since the epoch before tell that the count moves on (see WeekJumps).
    int weeks_on(double time);
    /// See WeekJumps: whether a pause lies before the epoch, and whether the ephemerides of `weeks_on` told its week.
    bool pauses_before(const obs::ObsRecord& epoch) { return jumps_.pauses_before(epoch); }
    bool told() const { return jumps_.told(); }

    /// `time` runs on from the start of the recording's week. The ephemerides heard since the epoch before tell their
    /// week by it.
    void note_epoch(double time);

    /// After the last epoch: those heard since tell their week by it.
    void finish();

    /// Gives the week that the ephemeris' `toe` lies in.
    int note_ephemeris(const ReportedEphemeris& reported);

    /// Whether the ephemeris noted `index`-th, from 0, disagrees with the others on the recording's week. Each is
    /// judged once the next epoch has come, or the last, and not at all in a recording without epochs.
    bool stands_apart(std::size_t index) const;

    /// The week of the first epoch; 0 until an ephemeris and an epoch have come.
    int week() const { return vote_.agreed().value_or(0); }

private:
    void tell(std::size_t index, const GpsEpoch& toe, double time);

    WeekVote vote_;
    std::vector<std::optional<int>> told_;  ///< by each ephemeris, once an epoch dates it
    struct Waiting {
        std::size_t index;
        int prn;
        GpsEpoch toe;
    };
    std::vector<Waiting> waiting_;  ///< ephemerides heard since the epoch before
    std::optional<double> last_time_;
    WeekJumps jumps_;
};

}  // namespace decoder::saab
