/*
 * Keeps a moment as a week number and the seconds within that week, counted from MJD 44244, and
 * converts it to and from calendar dates in several time scales. Calendar constructors subtract
 * the offset of their scale, and the calendar getters add it again to a copy before they split it
 * into fields. The offsets and the default scale are static and shared by all objects, so changing
 * them also changes how existing times read. Sums and differences are written to one static
 * buffer.
 */
#include "base/time/gps_time.h"

#include <cmath>

#include "base/rounding.h"
#include "platform/clock.h"

using base::to_int;

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr double kSecondsPerWeek = 604800;
constexpr double kDaysPerWeek = 7;
constexpr double kMjdOfWeekZero = 44244;
constexpr double kEqualWithinSeconds = 1e-6;

double seconds_of_day(int hour, int minute, double seconds) {
    return hour * 3600.0 + minute * 60.0 + seconds;
}

double offset_of(TT_TYPE scale) {
    // One replacement is enough, since set_default_type refuses TT_DEFAULT. A scale other than UTC
    // or local has the offset 0.
    if (scale == TT_DEFAULT) scale = tTime::ttype;
    if (scale == TT_UTC) return tTime::UTC_offset;
    return scale == TT_LOCAL ? tTime::LOCAL_offset : 0;
}

tTime wall_clock(TT_TYPE scale) {
    const std::tm now = platform::local_time();
    // The factor 1.0 makes the seconds a double, because initialisation in braces does not allow
    // narrowing from an int variable.
    return {now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, 1.0 * now.tm_sec, scale};
}

/// The leap year that begins the cycle in which `cycle_day` lies nearest to the reference year; the later on a tie.
int cycle_start(int reference_year, int cycle_day) {
    // The leap year comes first, so the later years of the cycle begin after day 366, 731 and
    // 1096.
    const int year_in_cycle = (cycle_day > 366) + (cycle_day > 731) + (cycle_day > 1096);
    const int past_leap_year = reference_year % 4;
    // Compares the distances in years. For reference year 2023 and cycle day 10 they are 1 to 2024
    // and 3 to 2020, so 2024 is taken.
    const bool later = std::abs(4 + year_in_cycle - past_leap_year) <= std::abs(year_in_cycle - past_leap_year);
    // The 4.0 makes the sum a double, so it cannot overflow before to_int limits it.
    return to_int(reference_year - past_leap_year + (later ? 4.0 : 0.0));
}

void store(int* target, int value) {
    if (target != nullptr) *target = value;
}

}  // namespace

double tTime::UTC_offset = 0;
double tTime::LOCAL_offset = 0;
TT_TYPE tTime::ttype = TT_GPS;
tTime tTime::tTime_buffer;

tTime::tTime() : tTime(TT_DEFAULT) {}

tTime::tTime(TT_TYPE scale) : tTime(wall_clock(scale)) {}

tTime::tTime(const tTime& other) : tTime(other.week_, other.seconds_) {}

tTime& tTime::operator=(const tTime& other) = default;

// The initialiser of seconds_ reads week_, so week_ must be declared first in the class.
tTime::tTime(double continuous_seconds)
    : week_(to_int(continuous_seconds / kSecondsPerWeek)), seconds_(continuous_seconds - week_ * kSecondsPerWeek) {}

tTime::tTime(int week, double seconds) {
    set(week, seconds);
}

tTime::tTime(int year, int month, int day, TT_TYPE scale) : tTime(year, month, day, 0, 0, 0.0, scale) {}

tTime::tTime(int year, int month, int day, int hour, int minute, double seconds, TT_TYPE scale) {
    // The weeks are split off first: in one number, the seconds would lose their last decimals.
    const double days = cal2mjl(year, month, day, 0, 0, 0) - kMjdOfWeekZero;
    // 15 January 1980 is 9 days after week zero, which gives 1 week and 172800 seconds. An earlier
    // date leaves a negative rest of days, which set wraps.
    const double weeks = std::trunc(days / kDaysPerWeek);
    set(weeks, (days - weeks * kDaysPerWeek) * kSecondsPerDay + seconds_of_day(hour, minute, seconds));
    add_offset(scale, 0);
}

tTime::tTime(int year, int month, int day, int hour, int minute, int seconds, double milliseconds, TT_TYPE scale)
    : tTime(year, month, day, hour, minute, seconds + milliseconds / 1000, scale) {}

// The day of the cycle is passed as a day of January. This works because cal2mjl simply adds the
// day, so day 367 is 1 January of the next year.
tTime::tTime(int reference_year, int cycle_day, int hour, int minute, double seconds)
    : tTime(cycle_start(reference_year, cycle_day), 1, cycle_day, hour, minute, seconds, TT_GPS) {}

// Brings the seconds into the range from 0 up to, but not including, 604800 and moves whole weeks
// to the week number: week 5 with -1 second becomes week 4 with 604799. The week is a double so
// that callers can pass a sum beyond int, which to_int then limits.
void tTime::set(double week, double seconds) {
    // The result of fmod has the sign of the seconds, hence the correction that follows.
    double rest = std::fmod(seconds, kSecondsPerWeek);
    if (rest < 0) rest += kSecondsPerWeek;
    if (rest == kSecondsPerWeek) rest = 0;  // the sum has rounded a tiny negative rest away
    // The quotient is whole apart from rounding errors, which round removes before to_int would
    // truncate them.
    week_ = to_int(week + std::round((seconds - rest) / kSecondsPerWeek));
    seconds_ = rest + 0.0;  // never -0
}

// The offset is what a scale is ahead of the stored time. A flag of 0 subtracts it, going from the
// scale to the stored time; any other flag adds it. With a UTC offset of -18, 0:00:00 UTC is
// stored as 0:00:18.
void tTime::add_offset(TT_TYPE scale, int flag) {
    set(week_, flag != 0 ? seconds_ + offset_of(scale) : seconds_ - offset_of(scale));
}

void tTime::subtract_offset(TT_TYPE scale) {
    // Flag 1 adds the offset, whatever the name suggests; in_scale relies on this.
    add_offset(scale, 1);
}

tTime tTime::in_scale(TT_TYPE scale) const {
    tTime shifted = *this;
    shifted.subtract_offset(scale);
    return shifted;
}

double tTime::cal2mjl(int year, int month, int day, int hour, int minute, double seconds) {
    // Years begin in March here, which puts the leap day last.
    const std::int64_t y = std::int64_t{year} - (month <= 2 ? 1 : 0);
    // March is month 4 and February month 15. The term m * 306 / 10 then yields the month lengths
    // by truncation: 122 for March, 153 for April and 183 for May, so 31 and 30 days apart.
    const std::int64_t m = std::int64_t{month} + (month <= 2 ? 13 : 1);
    // 6 January 1980 has y = 1979 and m = 14, which gives 44244, the first day of week zero.
    const std::int64_t days = 365 * y + y / 4 - y / 100 + y / 400 + m * 306 / 10 + day - 679004;
    return static_cast<double>(days) + hour / 24.0 + minute / 1440.0 + seconds / kSecondsPerDay;
}

// Julian day to calendar date after Meeus, Astronomical Algorithms, chapter 7.
void tTime::calculate_caldat(int week, double seconds_of_week, int& year, int& month, int& day, int& hour, int& minute,
                             double& seconds) {
    constexpr double kJulianDayOfMjdZero = 2400001;
    constexpr double kLastDayOfJulianCalendar = 2299160;

    const double day_of_week = std::floor(seconds_of_week / kSecondsPerDay);
    double julian_day = week * kDaysPerWeek + day_of_week + kMjdOfWeekZero + kJulianDayOfMjdZero;
    if (julian_day > kLastDayOfJulianCalendar) {
        // Adds back the century leap days that the Gregorian calendar leaves out, so that the
        // formulas below can treat every fourth year as a leap year.
        const double centuries = std::trunc((julian_day - 1867216.25) / 36524.25);
        julian_day += 1 + centuries - std::trunc(centuries / 4);
    }
    // MJD 44244 reaches this line as 2444258, after 13 added days. It gives years 6695, days 434
    // and months 14, hence 6 January 1980.
    const double years = std::trunc((julian_day - 2438346 - 122.1) / 365.25 + 6680);
    const double days = julian_day - 365 * years - std::trunc(years / 4) + 1524;
    const double months = std::trunc(days / 30.6001);
    day = to_int(days - std::trunc(months * 30.6001));
    month = to_int(months > 13 ? months - 13 : months - 1);
    year = to_int(years - (month > 2 ? 4716 : 4715));
    // There is no year 0; the year before 1 is -1.
    if (year <= 0) --year;

    const double since_midnight = seconds_of_week - day_of_week * kSecondsPerDay;
    hour = to_int(since_midnight / 3600);
    minute = to_int(std::fmod(since_midnight, 3600) / 60);
    seconds = std::fmod(since_midnight, 60);
}

tTime::Calendar tTime::calendar(TT_TYPE scale, double step) const {
    tTime time = in_scale(scale);
    const double whole = std::floor(time.seconds_);
    const double fraction = time.seconds_ - whole;
    // When the fraction plus step reaches a whole second, the seconds are rounded before the
    // split, so that the carry reaches minute, hour and date. A fraction of 0.25 with step 0.5
    // makes 0.75 and is left alone.
    if (std::floor(fraction + step) != 0) time.set(time.week_, whole + std::floor(fraction + 0.5 + kDefaultStep));

    Calendar c{};
    calculate_caldat(time.week_, time.seconds_, c.year, c.month, c.day, c.hour, c.minute, c.seconds);
    return c;
}

double tTime::day_number(TT_TYPE scale, double step) const {
    const tTime time = in_scale(scale);
    // The step is added before the division, so a time just short of midnight can already count as
    // the next day.
    return time.week_ * kDaysPerWeek + std::floor((time.seconds_ + step) / kSecondsPerDay);
}

int tTime::get_GPSweek() const {
    return week_;
}

double tTime::get_GPSsecs() const {
    return seconds_;
}

double tTime::get_roguetime() const {
    // In one double the seconds lose precision: around week 2000, neighbouring values lie about
    // 2.4e-7 seconds apart.
    return week_ * kSecondsPerWeek + seconds_;
}

double tTime::get_mjd(TT_TYPE scale) const {
    const tTime time = in_scale(scale);
    return time.week_ * kDaysPerWeek + kMjdOfWeekZero + time.seconds_ / kSecondsPerDay;
}

void tTime::get_caldat(int& year, int& month, int& day, int& hour, int& minute, double& seconds, TT_TYPE scale,
                       double step) const {
    const Calendar c = calendar(scale, step);
    year = c.year;
    month = c.month;
    day = c.day;
    hour = c.hour;
    minute = c.minute;
    seconds = c.seconds;
}

void tTime::get_caldat(int& year, int& month, int& day, int& hour, int& minute, int& seconds, TT_TYPE scale,
                       double step) const {
    double with_fraction = 0;
    get_caldat(year, month, day, hour, minute, with_fraction, scale, step);
    seconds = to_int(with_fraction);
}

int tTime::get_year(TT_TYPE scale, double step) const {
    return calendar(scale, step).year;
}

int tTime::get_month(TT_TYPE scale, double step) const {
    return calendar(scale, step).month;
}

int tTime::get_day(TT_TYPE scale, double step) const {
    return calendar(scale, step).day;
}

int tTime::get_hour(TT_TYPE scale, double step) const {
    return calendar(scale, step).hour;
}

int tTime::get_min(TT_TYPE scale, double step) const {
    return calendar(scale, step).minute;
}

double tTime::get_secs(TT_TYPE scale, double step) const {
    return calendar(scale, step).seconds;
}

int tTime::get_int_secs(TT_TYPE scale, double step) const {
    return to_int(get_secs(scale, step));
}

double tTime::get_msecs(TT_TYPE scale, double step) const {
    return std::fmod(get_secs(scale, step), 1) * 1000;
}

int tTime::get_day_of_year(TT_TYPE scale, double step) const {
    const double day = day_number(scale, step);
    // The day number is already in the wanted scale, so TT_GPS keeps the offset from being added
    // twice.
    const int year = tTime(day * kSecondsPerDay).get_year(TT_GPS);
    return to_int(day + kMjdOfWeekZero - cal2mjl(year, 1, 1, 0, 0, 0) + 1);
}

int tTime::get_day_of_week(TT_TYPE scale, double step) const {
    const double day = day_number(scale, step);
    // The floor also handles days before week zero: day -1 gives 6. Day 0 is a Sunday, 6 January
    // 1980.
    return to_int(day - std::floor(day / kDaysPerWeek) * kDaysPerWeek);
}

int tTime::get_date(int* year, int* month, int* day, TT_TYPE scale, double step) const {
    const Calendar c = calendar(scale, step);
    // Each target may be null, in which case store skips it.
    store(year, c.year);
    store(month, c.month);
    store(day, c.day);
    return 1;
}

int tTime::get_time(int* hour, int* minute, int* second, int* millisecond, TT_TYPE scale, double step) const {
    const Calendar c = calendar(scale, step);
    store(hour, c.hour);
    store(minute, c.minute);
    store(second, to_int(c.seconds));
    store(millisecond, to_int(get_msecs(scale, step)));
    return 1;
}

tTime& tTime::operator+(const tTime& other) const {
    // The returned reference holds its value until the next sum or difference, so copy it to keep
    // it. Chains such as a + b + c work because both arguments are computed before set writes to
    // the buffer.
    tTime_buffer.set(1.0 * week_ + other.week_, seconds_ + other.seconds_);
    return tTime_buffer;
}

tTime& tTime::operator-(const tTime& other) const {
    tTime_buffer.set(1.0 * week_ - other.week_, seconds_ - other.seconds_);
    return tTime_buffer;
}

void tTime::set_UTC_offset(double seconds) {
    UTC_offset = seconds;
}

void tTime::set_LOCAL_offset(double seconds) {
    LOCAL_offset = seconds;
}

void tTime::set_default_type(TT_TYPE scale) {
    if (scale != TT_DEFAULT) ttype = scale;
}

double tTime::get_UTC_offset() {
    return UTC_offset;
}

double tTime::get_LOCAL_offset() {
    return LOCAL_offset;
}

TT_TYPE tTime::get_default_type() {
    return ttype;
}

int operator==(const tTime& a, const tTime& b) {
    // Times up to a microsecond apart are equal, so equality does not carry over from pair to
    // pair: a == b and b == c may hold without a == c.
    return std::abs(a.get_roguetime() - b.get_roguetime()) <= kEqualWithinSeconds;
}

int operator!=(const tTime& a, const tTime& b) {
    return std::abs(a.get_roguetime() - b.get_roguetime()) > kEqualWithinSeconds;
}

int operator<(const tTime& a, const tTime& b) {
    // Ordering has no tolerance, so two times half a microsecond apart can satisfy both < and ==.
    return a.get_roguetime() < b.get_roguetime();
}

int operator>(const tTime& a, const tTime& b) {
    return b < a;
}

int operator<=(const tTime& a, const tTime& b) {
    return a.get_roguetime() <= b.get_roguetime();
}

int operator>=(const tTime& a, const tTime& b) {
    return b <= a;
}
