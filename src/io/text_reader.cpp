/*
 * Parses fields off the front of a line: each call skips white space, checks the first character,
 * converts and removes what it used from rest_. The first failure clears ok_, and from then on
 * each call gives zero or an empty word. Real numbers try a quick exact path before the general
 * conversion.
 */
#include "io/text_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>

#include "io/text.h"

namespace io {
namespace {

using platform::is_digit;

/// Plain decimals of up to 15 digits: both the digits and the power of ten are exact doubles, so one division
/// rounds correctly (Clinger 1990). Consumes the number from `text`.
std::optional<double> short_decimal(std::string_view& text) {
    static constexpr std::array kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t mantissa = 0;
    std::size_t end = 0;
    const auto take_digits = [&] {
        const std::size_t begin = end;
        // Long digit strings wrap around here without harm, since the digit count below turns them
        // away.
        for (; end < text.size() && is_digit(text[end]); ++end) mantissa = mantissa * 10 + (text[end] - '0');
        return end - begin;
    };
    const std::size_t whole = take_digits();
    std::size_t decimals = 0;
    if (column(text, end) == '.') {
        ++end;
        decimals = take_digits();
    }
    const std::size_t digits = whole + decimals;
    // Nothing has been removed from the text yet, so the caller can parse the same characters
    // again, exponent included.
    if (digits == 0 || digits >= kPowersOfTen.size() || platform::to_upper(column(text, end)) == 'E') {
        return std::nullopt;
    }
    text.remove_prefix(end);
    // For "12.345" the mantissa is 12345 with 3 decimals, which gives 12345 / 1000.
    return static_cast<double>(static_cast<std::int64_t>(mantissa)) / kPowersOfTen[decimals];
}

}  // namespace

// The int zero converts to whichever number type the caller returns.
int TextReader::fail() {
    ok_ = false;
    return 0;
}

// Takes a plus sign too. Blanks after a sign are not skipped, so "- 5" fails in the callers' digit
// test.
bool TextReader::take_minus() {
    rest_ = trim_left(rest_);
    const char sign = column(rest_, 0);
    if (sign == '-' || sign == '+') rest_.remove_prefix(1);
    return sign == '-';
}

std::int64_t TextReader::long_integer() {
    const bool negative = take_minus();
    if (!ok_ || !is_digit(column(rest_, 0))) return fail();
    // On overflow from_chars leaves the value as it was but still passes all the digits, so this
    // preset becomes the result. Its negation always fits.
    std::int64_t value = std::numeric_limits<std::int64_t>::max();
    const char* end = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value).ptr;
    rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
    return negative ? -value : value;
}

int TextReader::integer() {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(long_integer(), Limits::min(), Limits::max()));
}

double TextReader::real() {
    const bool negative = take_minus();
    // Testing the first character keeps out "inf", "nan" and a second sign, which from_chars would
    // partly accept.
    if (!ok_ || !(is_digit(column(rest_, 0)) || column(rest_, 0) == '.')) return fail();
    if (const auto value = short_decimal(rest_)) return negative ? -*value : *value;

    double value = 0;
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    // A number out of range, such as 1e999, fails here rather than becoming infinite.
    if (error != std::errc()) return fail();
    rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
    return negative ? -value : value;
}

std::uint32_t TextReader::hex(std::size_t max_digits) {
    rest_ = trim_left(rest_);
    // With a limit of 2, "1A2B" gives 26 and leaves "2B" for the next call.
    const std::string_view digits = rest_.substr(0, max_digits);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (!ok_ || error != std::errc()) return fail();
    rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
    return value;
}

std::string_view TextReader::word() {
    rest_ = trim_left(rest_);
    const auto length = std::find_if(rest_.begin(), rest_.end(), platform::is_space) - rest_.begin();
    const std::string_view found = ok_ ? rest_.substr(0, static_cast<std::size_t>(length)) : std::string_view();
    if (found.empty()) fail();
    rest_.remove_prefix(found.size());
    return found;
}

}  // namespace io
