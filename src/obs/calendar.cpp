/*
 * Converts between calendar dates, Modified Julian Dates and GPS weeks by way of whole day
 * numbers. Days and times of day are split in integers, and the fraction of a second is carried
 * apart and added last. Wild input is clamped before it becomes an integer.
 */
#include "obs/calendar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "io/narrow.h"

namespace obs {
namespace {

/// Far beyond any real date, and small enough that no sum below overflows.
constexpr double kMaxMjd = 1e8;

// Not-a-number passes through the clamp and becomes day 0.
std::int64_t whole_days(double mjd) {
    return io::saturate<std::int64_t>(std::clamp(mjd, -kMaxMjd, kMaxMjd));
}

/// The Julian-day algorithm of Meeus, Astronomical Algorithms, in integers.
DateTime date_of_day(std::int64_t mjd) {
    constexpr std::int64_t kLastJulianDay = 2299160;
    std::int64_t j = mjd + 2400001;
    // Days after this one are Gregorian and get the century correction; earlier ones come out in
    // the Julian calendar, whereas date_to_mjd counts Gregorian throughout. For 44244, j goes from
    // 2444245 to 2444258 and the result is 1980-01-06.
    if (j > kLastJulianDay) {
        const std::int64_t centuries = (4 * j - 7468865) / 146097;
        j += 1 + centuries - centuries / 4;
    }
    const std::int64_t c = (20 * (j + 1524) - 2442) / 7305;
    const std::int64_t days = j + 1524 - (365 * c + c / 4);
    const std::int64_t e = days * 10000 / 306001;

    DateTime date;
    date.day = static_cast<int>(days - e * 306001 / 10000);
    date.month = static_cast<int>(e > 13 ? e - 13 : e - 1);
    date.year = static_cast<int>(date.month > 2 ? c - 4716 : c - 4715);
    // There is no year 0: the year before 1 is -1.
    if (date.year <= 0) --date.year;
    return date;
}

void set_time_of_day(DateTime& date, std::int64_t whole_seconds, double fraction) {
    date.hour = static_cast<int>(whole_seconds / 3600);
    date.minute = static_cast<int>(whole_seconds / 60 % 60);
    date.second = static_cast<double>(whole_seconds % 60) + fraction;
}

}  // namespace

int date_to_mjd(int year, int month, int day) {
    // January and February count as the end of the year before, which puts the leap day last. For
    // 1980-01-06, y is 1979 and m is 14, giving 44244.
    const std::int64_t y = month < 3 ? year - std::int64_t{1} : year;
    const std::int64_t m = month + std::int64_t{month < 3 ? 13 : 1};
    return static_cast<int>(365 * y + y / 4 - y / 100 + y / 400 + m * 306 / 10 + day - 679004);
}

DateTime mjd_to_date(double mjd) {
    DateTime date = date_of_day(whole_days(mjd));
    const double seconds = (mjd - std::trunc(mjd)) * kSecondsPerDay;
    set_time_of_day(date, io::saturate<int>(seconds), seconds - std::trunc(seconds));
    return date;
}

double date_time_to_mjd(const DateTime& time) {
    return date_to_mjd(time.year, time.month, time.day) +
           (3600.0 * time.hour + 60.0 * time.minute + time.second) / kSecondsPerDay;
}

WeekTime mjd_to_gps_time(double mjd) {
    const double days = mjd - kGpsOriginMjd;
    const int week = io::saturate<int>(days / 7);
    return {week, (days - 7.0 * week) * kSecondsPerDay};
}

DateTime gps_time_to_date(double seconds_of_week, int week, int decimals) {
    double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    double whole = std::floor(seconds_of_week);
    double ticks = std::round((seconds_of_week - whole) * scale);
    // Rounding comes before the split into fields, so a carry reaches minutes, hours and the date:
    // 59.99999996 at 7 decimals becomes 60 whole seconds, hence 00:01:00.
    if (ticks >= scale) {
        whole += 1;
        ticks = 0;
    }
    // The floor makes times before the week work: -1 gives day -1 and second 86399, which is
    // 23:59:59.
    const double days = std::floor(whole / kSecondsPerDay);
    DateTime date = date_of_day(whole_days(kGpsOriginMjd + 7.0 * week + days));
    set_time_of_day(date, io::saturate<int>(whole - days * kSecondsPerDay), ticks / scale);
    return date;
}

int day_of_year(const DateTime& date) {
    return date_to_mjd(date.year, date.month, date.day) - date_to_mjd(date.year - 1, 12, 31);
}

}  // namespace obs
