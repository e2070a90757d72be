/*
 * Builds the fixed-width columns that the RINEX writers join into lines, each returned as a new
 * string. FormatHeaderLine and FormatEpoch are put together from the simpler functions. A width is
 * a minimum, so a caller that must keep the columns behind a long value has to cut that value
 * first.
 */
#include "converter/rinex/formatters.h"

#include <algorithm>

#include "obs/calendar.h"
#include "platform/format.h"

namespace converter {
namespace {

/// Continuous GPS seconds hold no more decimals than these.
constexpr int kMaxTimeDecimals = 6;

}  // namespace

std::string FormatText(int width, std::string_view text) {
    std::string field(text);
    // A negative width counts as 0, and the larger of the two sizes is taken, so resize can pad
    // but not cut.
    field.resize(std::max<std::size_t>(field.size(), std::max(width, 0)), ' ');
    return field;
}

std::string FormatChar(int width, char character) {
    return FormatText(width, std::string_view(&character, character != '\0' ? 1 : 0));
}

std::string FormatInt(int width, int value) {
    return platform::format("%*d", width, value);
}

std::string FormatFixed(int width, int decimals, double value) {
    return platform::format("%*.*f", width, decimals, value);
}

std::string FormatExpD(int width, int decimals, double value) {
    constexpr std::size_t kExponentLength = 4;  // "e-05"
    std::string field = platform::format("%*.*e", width, decimals, value);
    const std::size_t letter = field.find('e');
    // 1e100 ends in "e+100", five characters, and an infinity has no 'e' at all; both give the
    // empty string.
    if (letter == std::string::npos || field.size() - letter != kExponentLength) return {};
    field[letter] = 'D';
    return field;
}

std::string FormatHeaderLine(std::string_view content, std::string_view label) {
    return (FormatText(60, content) + FormatText(20, label)).append(kLineEnd);
}

std::string FormatComment(std::string_view text) {
    return FormatHeaderLine(text, "COMMENT");
}

std::string FormatEpoch(double time, int seconds_width, int decimals) {
    // An epoch line asks for 7 decimals: the date is then taken at 6, and the seconds still print
    // with 7.
    const obs::DateTime date = obs::gps_time_to_date(time, 0, std::min(decimals, kMaxTimeDecimals));
    return platform::format("%3d%3d%3d%3d%3d", date.year % 100, date.month, date.day, date.hour, date.minute) +
           FormatFixed(seconds_width, decimals, date.second);
}

}  // namespace converter
