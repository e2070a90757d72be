// The members of tTime that write and read texts.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <string_view>
#include <utility>

#include "base/rounding.h"
#include "base/time/date_text.h"
#include "base/time/gps_time.h"
#include "platform/ascii.h"

namespace {

using TextBuffer = std::array<char, kDateTimeTextSize>;

constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                      "jul", "aug", "sep", "oct", "nov", "dec"};

int within_or(int value, int first, int last) {
    return value >= first && value <= last ? value : first;
}

/// Every field is in range, whatever the time holds: strftime indexes tables with them.
std::tm broken_down(const tTime& time, TT_TYPE scale, double step) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double seconds = 0;
    time.get_caldat(year, month, day, hour, minute, seconds, scale, step);
    std::tm fields{};
    fields.tm_year = std::max(year, 0) - 1900;
    fields.tm_mon = within_or(month, 1, 12) - 1;
    fields.tm_mday = within_or(day, 1, 31);
    fields.tm_hour = within_or(hour, 0, 23);
    fields.tm_min = within_or(minute, 0, 59);
    fields.tm_sec = within_or(base::to_int(std::floor(seconds + 0.5)), 0, 61);
    fields.tm_wday = within_or(time.get_day_of_week(scale, step), 0, 6);
    fields.tm_yday = within_or(time.get_day_of_year(scale, step) - 1, 0, 366);
    return fields;
}

std::string formatted(const std::string& format, const std::tm& fields) {
    TextBuffer buffer;
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), format.c_str(), &fields);
    return std::string(platform::trim_space({buffer.data(), length}));
}

std::string locale_text(int (*write)(char*, int, int, int), int first, int second, int third) {
    TextBuffer buffer;
    return write(buffer.data(), first, second, third) == 0 ? std::string(platform::trim_space(buffer.data())) : "";
}

/// The locale's time text shows 23:59:59.5 as midnight, which belongs to the next day.
std::string date_beside_time(const tTime& time, TT_TYPE scale, double step) {
    return time.get_date(scale, tTime::timeFormat.empty() ? std::max(step, 0.5) : step);
}

bool is_alphanumeric(char c) {
    return platform::is_letter(c) || platform::is_digit(c);
}

/// Takes the next run of letters and digits off the text.
std::string_view next_token(std::string_view& text) {
    const auto first = std::find_if(text.begin(), text.end(), is_alphanumeric);
    const auto last = std::find_if_not(first, text.end(), is_alphanumeric);
    text = {last, text.end()};
    return {first, last};
}

template <typename Number>
Number value_of(std::string_view token) {
    Number value = 0;
    if (!token.empty() && platform::is_digit(token.front())) std::from_chars(token.begin(), token.end(), value);
    return value;
}

int month_of(std::string_view token) {
    if (platform::is_digit(token.front())) return value_of<int>(token);
    const auto found = std::find_if(kMonths.begin(), kMonths.end(),
                                    [&](std::string_view name) { return platform::equal_ignoring_case(name, token); });
    return static_cast<int>(found - kMonths.begin()) + 1;
}

/// The order of the fields in a text of 24 December 1996.
std::string order_in(const std::string& sample) {
    std::array<std::pair<std::size_t, char>, 3> fields = {
        {{sample.find("24"), 'd'}, {sample.find("12"), 'm'}, {sample.find("96"), 'y'}}};
    std::sort(fields.begin(), fields.end());
    if (fields.back().first == std::string::npos) return "dmy";
    return {fields[0].second, fields[1].second, fields[2].second};
}

/// The first sign of a date text, with all its bytes if it is UTF-8; empty when there is none.
std::string separator_in(const std::string& sample) {
    const auto first =
        std::find_if(sample.begin(), sample.end(), [](char c) { return !is_alphanumeric(c) && c != ' '; });
    if (first == sample.end()) return {};
    return {first, std::find_if(std::next(first), sample.end(), [](char c) { return (c & 0xC0) != 0x80; })};
}

}  // namespace

std::string tTime::dateFormat;
std::string tTime::timeFormat;
std::string tTime::delimiter_ = " ";

std::string tTime::get_date(TT_TYPE scale, double step) const {
    const std::tm fields = broken_down(*this, scale, step);
    if (!dateFormat.empty()) return formatted(dateFormat, fields);
    return locale_text(DTGetDate, fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday);
}

std::string tTime::get_time(TT_TYPE scale, double step) const {
    const std::tm fields = broken_down(*this, scale, step);
    if (!timeFormat.empty()) return formatted(timeFormat, fields);
    return locale_text(DTGetTime, fields.tm_hour, fields.tm_min, fields.tm_sec);
}

std::string tTime::get_datetime(TT_TYPE scale, double step) const {
    return date_beside_time(*this, scale, step) + delimiter_ + get_time(scale, step);
}

std::string tTime::get_timedate(TT_TYPE scale, double step) const {
    return get_time(scale, step) + delimiter_ + date_beside_time(*this, scale, step);
}

int tTime::convert_date(const std::string& text, int& year, int& month, int& day, const std::string& order) {
    std::string fields(platform::trim_space(order));
    if (fields.empty()) {
        const std::string sample = locale_text(DTGetDate, 1996, 12, 24);
        fields = order_in(sample);
        if (const std::string separator = separator_in(sample); !separator.empty()) set_delimiter(separator);
    }
    std::string_view rest = text;
    for (const char field : fields.substr(0, 3)) {
        const std::string_view token = next_token(rest);
        if (field == 'd') day = value_of<int>(token);
        if (field == 'y') year = value_of<int>(token);
        if (field == 'm' && !token.empty()) month = month_of(token);
    }
    return 1;
}

int tTime::convert_time(const std::string& text, int& hour, int& minute, double& seconds) {
    std::string_view rest = text;
    hour = value_of<int>(next_token(rest));
    minute = value_of<int>(next_token(rest));
    seconds = value_of<double>(next_token(rest));
    seconds += value_of<double>("0." + std::string(next_token(rest)));
    return 1;
}

void tTime::set_dateformat(const char* format) {
    dateFormat = format != nullptr ? format : "";
}

void tTime::set_timeformat(const char* format) {
    timeFormat = format != nullptr ? format : "";
}

void tTime::set_delimiter(const std::string& text) {
    delimiter_ = text;
}

std::string tTime::get_dateformat() {
    return dateFormat;
}

std::string tTime::get_timeformat() {
    return timeFormat;
}

std::string tTime::get_delimiter() {
    return delimiter_;
}
