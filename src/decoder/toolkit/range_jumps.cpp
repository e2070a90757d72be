#include "decoder/toolkit/range_jumps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "obs/calendar.h"

namespace decoder {
namespace {

/// Two satellites' ranges, seen from a receiver on the ground or in flight, part by less than this.
constexpr double kMostRateApart = 2000;  // m/s
/// What multipath and a damaged code may add to a change.
constexpr double kCodeErrors = 1000;  // m
/// So many satellites of both epochs, at least, tell the receiver's clock from their ranges.
constexpr std::size_t kFewestShared = 3;

}  // namespace

int RangeJumps::weeks_on(const obs::ObsRecord& epoch, const obs::DatingTimes& dating) {
    const bool goes_on = !time_ || epoch.time > *time_;
    if (!jumps(epoch) || !goes_on) return 0;
    const int weeks = dating.weeks_after_jump(epoch.time);
    *time_ += weeks * obs::kSecondsPerWeek;
    return weeks;
}

bool RangeJumps::jumps(const obs::ObsRecord& epoch) {
    std::vector<double> changes;  // of each satellite that both epochs hold, m
    for (const obs::ObsSlot& slot : epoch.slots) {
        const auto before = codes_m_.find(slot.satellite);
        if (before != codes_m_.end() && slot.code[0] != 0) changes.push_back(slot.code[0] - before->second);
    }
    const double step = time_ ? std::abs(epoch.time - *time_) : 0;
    codes_m_.clear();
    for (const obs::ObsSlot& slot : epoch.slots) {
        if (slot.code[0] != 0 && std::isfinite(slot.code[0])) codes_m_[slot.satellite] = slot.code[0];
    }
    time_ = epoch.time;
    if (step == 0 || changes.size() < kFewestShared) return false;

    // The receiver's clock is in every change: the middle one holds it.
    std::vector<double> sorted = changes;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    const double most_apart = kMostRateApart * step + kCodeErrors;
    const auto jumped =
        std::ranges::count_if(changes, [&](double change) { return std::abs(change - *middle) > most_apart; });
    // Most satellites jump, so that one damaged code moves nothing.
    return 2 * static_cast<std::size_t>(jumped) > changes.size();
}

}  // namespace decoder
