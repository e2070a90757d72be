#pragma once

#include <cmath>

/// GPS time and the calendar. No leap seconds and no time zone enter.
namespace obs {

inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double kSecondsPerWeek = 604800.0;
inline constexpr double kHalfWeek = kSecondsPerWeek / 2;
/// Modified Julian Date of 1980-01-06, the first day of GPS week 0.
inline constexpr int kGpsOriginMjd = 44244;

struct DateTime {
    int year = 0;  ///< four digits
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    double second = 0;

    bool operator==(const DateTime&) const = default;
};

/// The Modified Julian Date of a Gregorian date; 1858-11-17 is 0.
int date_to_mjd(int year, int month, int day);

/// A double resolves a Modified Julian Date to about 0.6 microseconds: for epoch times use
/// `gps_time_to_date`.
DateTime mjd_to_date(double mjd);

constexpr double mjd_of_epoch(double seconds_of_week, int week) {
    return kGpsOriginMjd + 7.0 * week + seconds_of_week / kSecondsPerDay;
}

constexpr double gps_time_to_mjd(double seconds_of_week, int week) {
    return mjd_of_epoch(seconds_of_week, week);
}

/// The inverse of `mjd_to_date`, with its resolution.
double date_time_to_mjd(const DateTime& time);

/// The weeks from the start of the week that `sent` counts from to the week of an orbit's `toe`, by one rule for every
/// reader of orbits: the week that puts `toe`, a second of its week, within half a week of `sent`, when the orbit was
/// sent. An issue sent late in a week may be for the start of the next, and one still sent early in a week may be of
/// the end of the one before.
inline double weeks_to_toe(double sent, double toe) {
    return std::round((sent - toe) / kSecondsPerWeek);
}

/// The week of an orbit's toe, from weeks 0 on, where only the time of an epoch that it is logged beside tells when it
/// was sent: the week that puts toe within half a week of that epoch (`weeks_to_toe`), unless that puts toe hours
/// outside `sent_week`, the week in which subframe 1 says that it was sent. An orbit is sent within hours of its toe,
/// so it was then logged long after, as a receiver logs the orbits that it still holds, and toe lies in that week.
inline double week_of_toe_logged_at(double beside, double sent_week, double toe) {
    constexpr double kSendingSpan = kSecondsPerDay / 4;
    const double week = weeks_to_toe(beside, toe);
    const double from_sent_week = (week - sent_week) * kSecondsPerWeek + toe;
    return from_sent_week < -kSendingSpan || from_sent_week > kSecondsPerWeek + kSendingSpan ? sent_week : week;
}

/// Whether an orbit logged between the epochs at `before` and `after` lies beside the first: of the two, the one
/// whose time of week lies nearer its `toe`, within hours of which it was sent.
inline bool is_logged_beside_first(double before, double after, double toe) {
    const auto distance = [toe](double time) { return std::abs(std::remainder(toe - time, kSecondsPerWeek)); };
    return distance(before) <= distance(after);
}

struct WeekTime {
    int week = 0;
    double seconds = 0;
};

/// The inverse of `gps_time_to_mjd`, for dates from 1980-01-06 on.
WeekTime mjd_to_gps_time(double mjd);

/// The date of a time that may lie outside its week, rounded to `decimals` (0 to 9) places of a second, so that
/// printing it never shows second 60.
DateTime gps_time_to_date(double seconds_of_week, int week, int decimals = 7);

/// 1 for 1 January.
int day_of_year(const DateTime& date);

}  // namespace obs
