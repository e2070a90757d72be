/*
 * Checks the numbers of a date or a time of day and has the platform write them in the user's
 * locale. Both functions empty the buffer before the checks, so a failure leaves an empty text.
 * The accepted numbers travel in a std::tm, and deliver copies the resulting text only if it is
 * not empty and fits with its final zero.
 */
#include "base/time/date_text.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

#include "platform/locale_text.h"

namespace {

constexpr int kLastYear = 9999;

constexpr bool within(long value, long first, long last) {
    return value >= first && value <= last;
}

int deliver(char* buffer, const std::string& text) {
    if (text.empty() || text.size() >= kDateTimeTextSize) return ERANGE;
    std::copy_n(text.c_str(), text.size() + 1, buffer);
    return 0;
}

}  // namespace

int DTGetDate(char* text, int year, int month, int day) {
    if (text == nullptr) return EINVAL;
    *text = '\0';
    // The ranges come first because the chrono types hold small numbers and may store a larger one
    // as something else. What passes can still be missing from the calendar, such as 30 February,
    // which ok() finds.
    if (!within(year, 1, kLastYear) || !within(month, 1, 12) || !within(day, 1, 31)) return EINVAL;
    const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
    if (!date.ok()) return EINVAL;

    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_wday = static_cast<int>(std::chrono::weekday(date).c_encoding());  // some short dates name the day
    return deliver(text, platform::short_date_text(fields));
}

int DTGetTime(char* text, int hour, int minute, int second) {
    if (text == nullptr) return EINVAL;
    *text = '\0';
    // The limits leave room for the carries below: minute -1 with second 60 becomes minute 0, and
    // hour 47 wraps to 23.
    if (!within(hour, -1, 47) || !within(minute, -1, 119)) return EINVAL;
    // Seconds must be carried before minutes and minutes before hours: 23:59:60 turns into
    // 23:60:00, then 24:00:00, then 0:00:00.
    if (second >= 60) {
        second -= 60;
        ++minute;
    }
    if (minute >= 60) {
        minute -= 60;
        ++hour;
    }
    if (hour >= 24) hour -= 24;
    if (!within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) return EINVAL;

    std::tm fields{};
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    return deliver(text, platform::time_text(fields));
}
