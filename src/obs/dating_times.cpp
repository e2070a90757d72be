/*
 * Places seconds of the week in the right week by comparing them with a sorted list of reference
 * times. Range queries by binary search answer whether a time is covered and by how many entries,
 * and the moves try whole weeks against those answers. Without clear evidence a time stays as it
 * is, except after a known jump, which counts as one week.
 */
#include "obs/dating_times.h"

#include <algorithm>
#include <cmath>

#include "obs/calendar.h"

namespace obs {
double continued_from(double seconds_of_week, double previous) {
    // A step back of up to half a week gives no positive count, so it stays a step back.
    const double weeks = std::ceil((previous - kHalfWeek - seconds_of_week) / kSecondsPerWeek);
    return weeks > 0 ? seconds_of_week + weeks * kSecondsPerWeek : seconds_of_week;
}

void DatingTimes::add(double time) {
    // Not-a-number would break the order that the binary searches need. Equal times are all kept,
    // and each counts.
    if (std::isfinite(time)) times_.insert(std::upper_bound(times_.begin(), times_.end(), time), time);
}

bool DatingTimes::dates(double time, double reach) const {
    const auto after = std::lower_bound(times_.begin(), times_.end(), time - reach);
    return after != times_.end() && *after <= time + reach;
}

double DatingTimes::moved(double time) const {
    if (times_.empty() || dates(time)) return time;
    // The fewest weeks that date it, where they do so one way only. Beyond the weeks that the times span nothing does.
    const double farthest = std::max(std::abs(time - times_.front()), std::abs(times_.back() - time));
    const double most_weeks = std::ceil((farthest + kDatingReach) / kSecondsPerWeek);
    for (double weeks = 1; weeks <= most_weeks; ++weeks) {
        const double seconds = weeks * kSecondsPerWeek;
        const bool later = dates(time + seconds);
        const bool earlier = dates(time - seconds);
        if (later != earlier) return later ? time + seconds : time - seconds;
        // Both directions fit equally well, so neither is chosen.
        if (later) return time;
    }
    return time;
}

std::ptrdiff_t DatingTimes::count(double time, double reach) const {
    return std::upper_bound(times_.begin(), times_.end(), time + reach) -
           std::lower_bound(times_.begin(), times_.end(), time - reach);
}

double DatingTimes::across_gap(double time, double before) const {
    constexpr std::ptrdiff_t kFewest = 2;
    if (time - before <= kOnTheAir || dates(time, kOnTheAir)) return time;
    const std::ptrdiff_t covering = count(before, kOnTheAir);
    const std::ptrdiff_t week_later = count(time + kSecondsPerWeek, kOnTheAir);
    // With 9 times covering the epoch before, 5 are needed a week later; with 1, still 2.
    const bool moves = covering > 0 && week_later >= kFewest && 2 * week_later >= covering;
    return moves ? time + kSecondsPerWeek : time;
}

int DatingTimes::weeks_after_jump(double time) const {
    if (times_.empty()) return 1;
    // Further weeks would overshoot the last time by a week or more. If that is 1300000, an epoch
    // at 100000 tries 2 at most.
    const double most_weeks = std::ceil((times_.back() - time) / kSecondsPerWeek);
    for (int weeks = 1; weeks <= most_weeks; ++weeks) {
        if (dates(time + weeks * kSecondsPerWeek, kOnTheAir)) return weeks;
    }
    return 1;
}

}  // namespace obs
