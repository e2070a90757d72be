/*
 * Converts between a count of days from 6 January 1980 and a text of month, day and year. Format
 * drops the fraction of a day and fills the three sub-parts, and Parse joins them into a count
 * again.
 */
#include "converter/fields/date_field.h"

#include <chrono>
#include <cmath>

#include "converter/fields/beep.h"

namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kDayZero = chrono::year(1980) / chrono::January / 6;
/// 1 March 1900 and 31 December 9999: the days that can be shown.
constexpr double kFirstDay = -29165;
constexpr double kLastDay = (chrono::sys_days(chrono::year(9999) / chrono::December / 31) - kDayZero).count();

}  // namespace

CFieldDate::CFieldDate()
    : CField("  oct 18, 1944    ", "  www 00, 0000    ", 1),
      month_(Add<CUFieldMonth>(2)),
      day_(Add<CUFieldInt>(6, 2, 1, 31)),
      year_(Add<CUFieldInt>(10, 4, 1980, 2079)) {}

void CFieldDate::Format(double new_value) {
    CField::Format(new_value);
    const double days = std::trunc(display);
    // Written as a negated range so that NaN, which fails both comparisons, also ends in
    // asterisks.
    if (!(days >= kFirstDay && days <= kLastDay)) return ShowOverflow();
    const chrono::year_month_day date = kDayZero + chrono::days(static_cast<int>(days));
    month_.Show(static_cast<int>(static_cast<unsigned>(date.month())));
    day_.Show(static_cast<unsigned>(date.day()));
    year_.Show(static_cast<int>(date.year()));
}

void CFieldDate::Parse() {
    const chrono::year_month month = chrono::year(static_cast<int>(year_.value)) / month_.month;
    const auto last_day = static_cast<unsigned>((month / chrono::last).day());
    // 30 February 1981 becomes 28 February, which is day 419. Without this the conversion to
    // sys_days would run on into March.
    if (day_.value > last_day) {
        day_.Show(last_day);
        FieldBeep();
    }
    value = static_cast<double>((chrono::sys_days(month / static_cast<int>(day_.value)) - kDayZero).count());
}
