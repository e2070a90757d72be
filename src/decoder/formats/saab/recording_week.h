#pragma once

#include <optional>

#include "decoder/formats/saab/raw_reports.h"

namespace decoder::saab {

/// Dates a raw recording, whose epochs name no week, by its ephemerides.
class RecordingWeek {
public:
    /// `time` runs on from the start of the recording's week.
    void note_epoch(double time);

    /// Gives the week that the ephemeris' `toe` lies in.
    int note_ephemeris(const ReportedEphemeris& reported);

    /// The week of the first epoch; 0 while no ephemeris has come.
    int week() const;

private:
    std::optional<int> settled_;      ///< at the first epoch after an ephemeris, for good
    std::optional<GpsEpoch> newest_;  ///< `toe` of the first ephemeris of the highest week
    std::optional<double> last_time_;
};

}  // namespace decoder::saab
