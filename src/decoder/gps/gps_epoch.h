#pragma once

#include <cmath>
#include <cstdint>

#include "obs/calendar.h"

namespace decoder {

/// A GPS time. The seconds may run beyond the end of the week.
struct GpsEpoch {
    std::int32_t week = 0;
    double seconds = 0;
};

/// `later - earlier` in seconds.
constexpr double seconds_between(const GpsEpoch& earlier, const GpsEpoch& later) {
    return (static_cast<double>(later.week) - earlier.week) * obs::kSecondsPerWeek + (later.seconds - earlier.seconds);
}

/// The seconds from `reference`, a time of week, to `seconds`, taken the short way round the end of the week. The
/// seconds of a recording that counts from its first week may run on for weeks: they are taken within their week
/// first.
inline double fold_week(double seconds, double reference) {
    const double difference = seconds - std::floor(seconds / obs::kSecondsPerWeek) * obs::kSecondsPerWeek - reference;
    if (difference < -obs::kHalfWeek) return difference + obs::kSecondsPerWeek;
    if (difference > obs::kHalfWeek) return difference - obs::kSecondsPerWeek;
    return difference;
}

/// The week of an orbit's `toe` (see `obs::weeks_to_toe`), from `sent`: when the orbit was sent, or a time that its
/// record states beside it.
int week_of_toe(const GpsEpoch& sent, double toe);

/// The broadcast week number has ten bits.
inline constexpr int kWeeksPerRollover = 1024;

/// Takes a week below 400 for one after the roll-over of August 1999, so ten bits date September 1987 to April 2007.
constexpr int unroll_week(int week) {
    constexpr int kFirstWeekTakenAsItIs = 400;
    return week < kFirstWeekTakenAsItIs ? week + kWeeksPerRollover : week;
}

namespace DecoderTools {

/// The week-rollover switch, on at load: an ephemeris whose reference time is the very start of a week was broadcast,
/// and is numbered, in the week before, so its week is increased by one.
void set_week_adjust(bool on);
bool get_week_adjust();

}  // namespace DecoderTools
}  // namespace decoder
