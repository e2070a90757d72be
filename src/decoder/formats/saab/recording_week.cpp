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

/// The week that the count of the epoch at `time` starts from, by an ephemeris with this `toe`.
int told_week(const GpsEpoch& toe, double time) {
    const double toe_ahead = toe.seconds - time;
    const double weeks = std::abs(toe_ahead) > kAcrossWeeks ? std::round(toe_ahead / obs::kSecondsPerWeek) : 0;
    return io::saturate<int>(toe.week + weeks);
}

}  // namespace

int RecordingWeek::weeks_on(double time) {
    for (const Waiting& heard : waiting_) {
        if (heard.toe.week <= obs::kMaxWeek) jumps_.hear(heard.prn, heard.toe);
    }
    return jumps_.weeks_on(time);
}

void RecordingWeek::note_epoch(double time) {
    last_time_ = time;
    for (const Waiting& heard : waiting_) tell(heard.index, heard.toe, time);
    waiting_.clear();
}

void RecordingWeek::finish() {
    if (last_time_) note_epoch(*last_time_);
}

int RecordingWeek::note_ephemeris(const ReportedEphemeris& reported) {
    const double toe = reported.ephemeris.toe;
    int week = reported.ephemeris.week;
    const std::optional<int> agreed = vote_.agreed();
    if (agreed ? *agreed >= week && is_of_next_week(toe, *last_time_) : is_of_next_week(toe, reported.heard_at)) {
        ++week;
    }
    told_.emplace_back();
    waiting_.push_back({told_.size() - 1, reported.ephemeris.prn, {week, toe}});
    return week;
}

void RecordingWeek::tell(std::size_t index, const GpsEpoch& toe, double time) {
    const int told = told_week(toe, time);
    told_[index] = told;
    // A week beyond the last that can be dated is damaged, and dates nothing.
    if (toe.week <= obs::kMaxWeek) vote_.add(told);
}

bool RecordingWeek::stands_apart(std::size_t index) const {
    return index < told_.size() && told_[index] && vote_.stands_apart(*told_[index]);
}

}  // namespace decoder::saab
