/*
 * Makes the text pieces of navigation records. Numbers are printed in C notation first, and
 * to_d_exponent then rewrites their exponents.
 */
#include "decoder/toolkit/nav_text.h"

#include <algorithm>
#include <array>

#include "platform/ascii.h"
#include "platform/format.h"

namespace decoder {

std::string to_d_exponent(std::string_view text) {
    std::string result(text);
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (platform::to_upper(result[i]) != 'E') continue;
        result[i] = 'D';
        const std::size_t digits = i + 2;
        // The digits begin after the letter and its sign. In "1.5e+003" the letter is at 3, so
        // digits is 5, and 5 + 2 < 8 lets the zero go. "1.5e+100" keeps its three digits, since
        // the first is not 0.
        if (digits + 2 < result.size() && result[digits] == '0' && platform::is_digit(result[digits + 1]) &&
            platform::is_digit(result[digits + 2])) {
            result.erase(digits, 1);
        }
    }
    return result;
}

std::string nav_fields(std::initializer_list<double> values) {
    std::string text;
    for (const double value : values) text += to_d_exponent(platform::format("% 19.12e", value));
    return text;
}

std::string nav_record_start(int satellite, const obs::DateTime& epoch) {
    return platform::format("%2d %02d%3d%3d%3d%3d%5.1f", satellite, epoch.year % 100, epoch.month, epoch.day,
                            epoch.hour, epoch.minute, epoch.second);
}

const char* month_abbreviation(int months_since_january) {
    constexpr std::array kNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // at() throws std::out_of_range for a month outside 0 to 11.
    return kNames.at(months_since_january);
}

}  // namespace decoder
