#pragma once

#include <optional>
#include <vector>

#include "decoder/formats/saab/raw_reports.h"
#include "decoder/toolkit/week_vote.h"

namespace decoder::saab {

/// Dates a raw recording, whose epochs name no week, by what its ephemerides agree on.
class RecordingWeek {
public:
    /// `time` runs on from the start of the recording's week.
    void note_epoch(double time);

    /// Gives the week that the ephemeris' `toe` lies in.
    int note_ephemeris(const ReportedEphemeris& reported);

    /// Whether the ephemeris noted `index`-th, from 0, disagrees with the others on the recording's week. One heard
    /// before any epoch is judged once an epoch has come, and not at all in a recording without epochs.
    bool stands_apart(std::size_t index) const;

    /// The week of the first epoch; 0 until an ephemeris and an epoch have come.
    int week() const { return vote_.agreed().value_or(0); }

private:
    void tell(std::size_t index, const GpsEpoch& toe, double time);

    WeekVote vote_;
    std::vector<std::optional<int>> told_;                   ///< by each ephemeris, once an epoch dates it
    std::vector<std::pair<std::size_t, GpsEpoch>> waiting_;  ///< ephemerides heard before the first epoch
    std::optional<double> last_time_;
};

}  // namespace decoder::saab
