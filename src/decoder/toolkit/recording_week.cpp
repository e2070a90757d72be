#include "decoder/toolkit/recording_week.h"

#include <cmath>

namespace decoder {
namespace {

/// A week number at most this far from the header's, roll-overs aside, belongs to the same recording.
constexpr double kNearWeeks = 8;

bool is_week(int week) {
    return week > 0 && week <= obs::kMaxWeek;
}

}  // namespace

void RecordingWeek::offer(int week) {
    if (!is_known() && is_week(week)) header_.gps_week = static_cast<std::int16_t>(unroll_week(week));
}

int RecordingWeek::weeks_on(int week) const {
    const double near = std::remainder(static_cast<double>(week) - header_.gps_week, kWeeksPerRollover);
    // 0 is a week's number only where the recording has just reached a roll-over.
    if (week == 0 && near == latest_weeks_on_ + 1) return latest_weeks_on_ + 1;
    if (!is_week(week)) return latest_weeks_on_;
    return std::abs(near) <= kNearWeeks ? static_cast<int>(near) : unroll_week(week) - header_.gps_week;
}

double RecordingWeek::time_of(const GpsEpoch& time) const {
    return is_known() ? time.seconds + weeks_on(time.week) * obs::kSecondsPerWeek : epochs_.continued(time.seconds);
}

std::optional<double> RecordingWeek::epoch_time(const GpsEpoch& time) {
    if (!is_time_of_week(time.seconds)) return std::nullopt;
    offer(time.week);
    if (!is_known()) return epochs_.run_on(time.seconds);
    latest_weeks_on_ = weeks_on(time.week);
    return time_of(time);
}

}  // namespace decoder
