#include "decoder/formats/saab/recording_week.h"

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
    for (const auto& [index, toe] : waiting_) tell(index, toe, time);
    waiting_.clear();
}

int RecordingWeek::note_ephemeris(const ReportedEphemeris& reported) {
    const double toe = reported.ephemeris.toe;
    int week = reported.ephemeris.week;
    const std::optional<int> agreed = vote_.agreed();
    if (agreed ? *agreed >= week && is_of_next_week(toe, *last_time_) : is_of_next_week(toe, reported.heard_at)) {
        ++week;
    }
    const std::size_t index = told_.size();
    told_.emplace_back();
    if (last_time_) {
        tell(index, {week, toe}, *last_time_);
    } else {
        waiting_.emplace_back(index, GpsEpoch{week, toe});
    }
    return week;
}

void RecordingWeek::tell(std::size_t index, const GpsEpoch& toe, double time) {
    const double toe_ahead = toe.seconds - time;
    const double weeks = std::abs(toe_ahead) > kAcrossWeeks ? std::round(toe_ahead / obs::kSecondsPerWeek) : 0;
    const int told = io::saturate<int>(toe.week + weeks);
    told_[index] = told;
    // A week beyond the last that can be dated is damaged, and dates nothing.
    if (toe.week <= obs::kMaxWeek) vote_.add(told);
}

bool RecordingWeek::stands_apart(std::size_t index) const {
    return index < told_.size() && told_[index] && vote_.stands_apart(*told_[index]);
}

}  // namespace decoder::saab
