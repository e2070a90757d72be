#include "decoder/formats/saab/recording_week.h"

#include <algorithm>
#include <cmath>

#include "io/narrow.h"

namespace decoder::saab {
namespace {

constexpr double kMidweek = 300000;  // s

/// Two times of week that lie further apart than this are taken to have the end of a week between them.
constexpr double kAcrossWeeks = 500000;  // s

/// Whether `toe` is an early time of the week after that of `time`, and not just some hours old.
bool is_of_next_week(double toe, double time) {
    return toe < kMidweek && time - toe > kMidweek;
}

}  // namespace

void RecordingWeek::note_epoch(double time) {
    last_time_ = time;
    if (newest_) settled_ = week();
}

int RecordingWeek::note_ephemeris(const ReportedEphemeris& reported) {
    const double toe = reported.ephemeris.toe;
    int week = reported.ephemeris.week;
    if (settled_ ? *settled_ >= week && is_of_next_week(toe, *last_time_) : is_of_next_week(toe, reported.heard_at)) {
        ++week;
    }
    if (week <= obs::kMaxWeek && (!newest_ || week > newest_->week)) newest_ = GpsEpoch{week, toe};
    return week;
}

int RecordingWeek::week() const {
    if (settled_) return *settled_;
    if (!newest_) return 0;
    const double toe_ahead = newest_->seconds - last_time_.value_or(newest_->seconds);
    const double weeks = std::abs(toe_ahead) > kAcrossWeeks ? std::round(toe_ahead / obs::kSecondsPerWeek) : 0;
    return io::saturate<int>(std::clamp<double>(newest_->week + weeks, 0, obs::kMaxWeek));
}

}  // namespace decoder::saab
