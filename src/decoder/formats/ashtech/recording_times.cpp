#include "decoder/formats/ashtech/recording_times.h"

#include <algorithm>

namespace decoder::ashtech {
namespace {

/// A receiver that records for days stores new ephemerides every few hours, so a longer gap parts groups.
constexpr double kLongestGap = obs::kSecondsPerDay;

double since_origin(const GpsEpoch& time) {
    return seconds_between({}, time);
}

}  // namespace

RecordingTimes::RecordingTimes(std::vector<GpsEpoch> times) {
    if (times.empty()) return;
    std::ranges::sort(times, {}, since_origin);
    std::size_t begin = 0;
    std::size_t end = 0;
    for (std::size_t from = 0, to = 1; to <= times.size(); ++to) {
        if (to < times.size() && seconds_between(times[to - 1], times[to]) <= kLongestGap) continue;
        if (to - from > end - begin) {
            begin = from;
            end = to;
        }
        from = to;
    }
    first_ = times[begin];
    last_ = times[end - 1];
    agreed_ = times[begin + (end - begin - 1) / 2];
}

bool RecordingTimes::stands_apart(const GpsEpoch& time) const {
    return !agreed_ || seconds_between(first_, time) < 0 || seconds_between(time, last_) < 0;
}

}  // namespace decoder::ashtech
