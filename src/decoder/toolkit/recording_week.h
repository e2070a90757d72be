#pragma once

#include <optional>
#include <vector>

#include "decoder/gps/gps_epoch.h"
#include "obs/epoch_sequencer.h"

namespace decoder {

/// False for damaged seconds. Some receivers count on past the end of the week.
constexpr bool is_time_of_week(double seconds) {
    return seconds > -obs::kSecondsPerDay && seconds < obs::kMaxEnd;
}

/// Counts the times of a format whose records name their week from the start of the header's week, which is the first
/// that the recording names. Weeks have ten bits or more (see `unroll_week`); a receiver that has none yet writes 0.
class RecordingWeek {
public:
    /// `epochs` carries times over the end of the week for as long as no record has named one.
    RecordingWeek(obs::OBSERVATION_HEADER& header, obs::EpochSequencer& epochs) : header_(header), epochs_(epochs) {}

    bool is_known() const { return header_.gps_week != obs::kUnsetWeek; }

    /// Makes `week` the header's, unless that is known already or `week` is none. Week 0 is none, but for a file whose
    /// own ephemerides were heard in the first week after the roll-over of August 1999: then it is that week.
    void offer(int week);

    /// Seconds of the header's week. A time without a week follows the epochs before it, which does not make the
    /// recording one whose receiver does not record the week: see obs::EpochSequencer::runs_on.
    double time_of(const GpsEpoch& time) const;

    /// The same for an epoch, whose week is offered first; nothing when its seconds are no time of week.
    std::optional<double> epoch_time(const GpsEpoch& time);

    /// A time that dates the recording, such as an ephemeris's: it dates the epochs that name no week of their own,
    /// across a pause (see obs::EpochSequencer::date_by). Kept until the header's week is known.
    void date_by(const GpsEpoch& time);

private:
    int weeks_to_rollover() const;
    bool names_week(int week) const;
    int weeks_on(int week) const;

    obs::OBSERVATION_HEADER& header_;
    obs::EpochSequencer& epochs_;
    int latest_weeks_on_ = 0;
    std::vector<GpsEpoch> dating_;  ///< until the week is known
};

}  // namespace decoder
