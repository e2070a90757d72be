#include "decoder/formats/ashtech/recording_times.h"

#include <algorithm>

namespace decoder::ashtech {
namespace {

/// A receiver that records for days stores new ephemerides every few hours, so a record that lies further than
/// this from every other is a damaged one.
constexpr double kLongestGap = obs::kSecondsPerDay;

double since_origin(const GpsEpoch& time) {
    return seconds_between({}, time);
}

}  // namespace

RecordingTimes::RecordingTimes(std::vector<GpsEpoch> times) {
    std::ranges::sort(times, {}, since_origin);
    for (std::size_t i = 0; i < times.size(); ++i) {
        const bool near_before = i > 0 && seconds_between(times[i - 1], times[i]) <= kLongestGap;
        const bool near_after = i + 1 < times.size() && seconds_between(times[i], times[i + 1]) <= kLongestGap;
        if (near_before || near_after) kept_.push_back(since_origin(times[i]));
    }
    // A single record has no other to stand apart from.
    if (kept_.empty() && times.size() == 1) kept_.push_back(since_origin(times.front()));
    if (!kept_.empty()) agreed_ = *std::ranges::find_if(times, [&](const GpsEpoch& t) { return !stands_apart(t); });
}

bool RecordingTimes::stands_apart(const GpsEpoch& time) const {
    return !std::ranges::binary_search(kept_, since_origin(time));
}

}  // namespace decoder::ashtech
