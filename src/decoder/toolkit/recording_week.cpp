#include "decoder/toolkit/recording_week.h"

#include <cmath>
#include <utility>

#include "decoder/gps/ephemeris_table.h"

namespace decoder {
namespace {

/// A week number at most this far from the header's, roll-overs aside, belongs to the same recording.
constexpr double kNearWeeks = 8;

bool is_week(int week) {
    return week > 0 && week <= obs::kMaxWeek;
}

/// Whether the present file's own ephemerides were heard about the first week after the roll-over of August 1999,
/// whose ten-bit number is 0. A receiver that has heard an orbit knows the week, so it writes 0 only for that one.
bool has_orbits_after_1999_rollover() {
    for (int satellite = 1; satellite <= obs::MAX_OBS_SAT; ++satellite) {
        if (ephemeris_table.has_own(satellite) &&
            std::abs(ephemeris_table.at(satellite).week - kWeeksPerRollover) <= 1) {
            return true;
        }
    }
    return false;
}

}  // namespace

void RecordingWeek::offer(int week) {
    if (is_known()) return;
    if (week == 0 && has_orbits_after_1999_rollover()) week = kWeeksPerRollover;
    if (!is_week(week)) return;
    header_.gps_week = static_cast<std::int16_t>(unroll_week(week));
    for (const GpsEpoch& time : std::exchange(dating_, {})) date_by(time);
}

void RecordingWeek::date_by(const GpsEpoch& time) {
    if (!is_week(time.week)) return;
    if (!is_known()) return dating_.push_back(time);
    epochs_.date_by(time.seconds + weeks_on(time.week) * obs::kSecondsPerWeek);
}

/// The weeks from the header's to the nearest whose ten-bit number is 0.
int RecordingWeek::weeks_to_rollover() const {
    return static_cast<int>(std::remainder(-static_cast<double>(header_.gps_week), kWeeksPerRollover));
}

bool RecordingWeek::names_week(int week) const {
    if (is_week(week)) return true;
    // 0 is a week's number only where the recording has just reached a roll-over, or is in that week.
    const int rollover = weeks_to_rollover();
    return week == 0 && (rollover == latest_weeks_on_ || rollover == latest_weeks_on_ + 1);
}

int RecordingWeek::weeks_on(int week) const {
    if (week == 0) return weeks_to_rollover();
    const double near = std::remainder(static_cast<double>(week) - header_.gps_week, kWeeksPerRollover);
    return std::abs(near) <= kNearWeeks ? static_cast<int>(near) : unroll_week(week) - header_.gps_week;
}

double RecordingWeek::time_of(const GpsEpoch& time) const {
    if (!is_known() || !names_week(time.week)) return epochs_.continued(time.seconds);
    return time.seconds + weeks_on(time.week) * obs::kSecondsPerWeek;
}

std::optional<double> RecordingWeek::epoch_time(const GpsEpoch& time) {
    if (!is_time_of_week(time.seconds)) return std::nullopt;
    offer(time.week);
    // An epoch without a week of its own follows the epoch before it, also across the end of the week.
    if (!is_known() || !names_week(time.week)) return epochs_.run_on(time.seconds);
    latest_weeks_on_ = weeks_on(time.week);
    return time_of(time);
}

}  // namespace decoder
