/*
 * Reads the small pieces of an option: its name, an index in brackets, a switch sign and a number
 * or text. Each reader shortens the view it is given, and an empty optional means that the option
 * is malformed. The entry point for a value settles the element and whether the option is a
 * switch, then lets a visitor pick the reader that fits the type of the target. Nothing is written
 * to the target before the value has been read completely.
 */
#include "base/options/option_syntax.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/ascii.h"

namespace base {
namespace {

bool take(std::string_view& text, char c) {
    if (!text.starts_with(c)) return false;
    text.remove_prefix(1);
    return true;
}

/// True for a minus.
bool take_sign(std::string_view& text) {
    return !take(text, '+') && take(text, '-');
}

bool starts_with_hex_digit(std::string_view text) {
    constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
    return !text.empty() && kHexDigits.find(text[0]) != std::string_view::npos;
}

// A 0x without a hexadecimal digit is not taken: "0xg" is read as octal 0 and leaves "xg". The
// leading 0 of an octal number stays, so that a lone "0" still has a digit to read.
int take_radix(std::string_view& text) {
    if (platform::starts_with_ignoring_case(text, "0x") && starts_with_hex_digit(text.substr(2))) {
        text.remove_prefix(2);
        return 16;
    }
    return text.starts_with('0') ? 8 : 10;
}

/// What follows the "0x" of a hexadecimal real such as 0x1.8p3; empty when no digit follows, so that the 0 in front
/// is a number of its own.
std::string_view hex_real(std::string_view text) {
    if (!platform::starts_with_ignoring_case(text, "0x")) return {};
    text.remove_prefix(2);
    return starts_with_hex_digit(text.starts_with('.') ? text.substr(1) : text) ? text : std::string_view();
}

/// A text that is no number gives 0 and is left where it is; a number out of range gives nothing.
std::optional<int> take_integer(std::string_view& text) {
    std::string_view digits = text;
    const bool negative = take_sign(digits);
    const int radix = take_radix(digits);
    // The sign is read apart from the digits because it stands before the radix prefix, as in
    // "-0x10", which gives -16.
    std::uint32_t magnitude = 0;
    const auto result = std::from_chars(digits.begin(), digits.end(), magnitude, radix);
    if (result.ec == std::errc::invalid_argument) return 0;
    // The sign is applied in 64 bits, where no 32-bit magnitude can overflow. So -2147483648 is
    // accepted and 2147483648 is refused.
    const std::int64_t value = negative ? -std::int64_t{magnitude} : magnitude;
    if (result.ec != std::errc() || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    text = {result.ptr, digits.end()};
    return static_cast<int>(value);
}

/// Likewise. A word such as "info.txt" is no number, although it begins like infinity.
std::optional<double> take_real(std::string_view& text) {
    std::string_view digits = text;
    const bool negative = take_sign(digits);
    if (digits.empty() || !(platform::is_digit(digits[0]) || digits[0] == '.')) return 0;
    double magnitude = 0;
    const std::string_view hex = hex_real(digits);
    // The hexadecimal format of from_chars does not accept the 0x itself, hence the shortened
    // view: "1.8p3" gives 1.5 times 8, which is 12.
    const auto result = hex.empty() ? std::from_chars(digits.begin(), digits.end(), magnitude)
                                    : std::from_chars(hex.begin(), hex.end(), magnitude, std::chars_format::hex);
    if (result.ec == std::errc::result_out_of_range) return std::nullopt;
    // Reached by a lone ".", for example, which passes the check above but holds no digits.
    if (result.ec != std::errc()) return 0;
    text = {result.ptr, digits.end()};
    return negative ? -magnitude : magnitude;
}

// Each turn copies up to a quote and goes on only if a second one follows directly. After the = in
// -s="a ""b""" the turns give a, then a "b, then a "b" with its quotes. A text whose closing quote
// is missing gives nothing.
std::optional<std::string> take_string(std::string_view& text) {
    if (!take(text, '"')) return std::string(take_word(text));
    std::string value;
    for (;;) {
        const std::size_t quote = text.find('"');
        if (quote == std::string_view::npos) return std::nullopt;
        value += text.substr(0, quote);
        text.remove_prefix(quote + 1);
        if (!take(text, '"')) return value;
        value += '"';
    }
}

/// What follows an opening bracket.
std::optional<int> take_index(std::string_view& text) {
    take_blanks(text);
    const std::size_t length = text.size();
    const std::optional<int> index = take_integer(text);
    // The integer reader answers 0 for a text that is no number, so only the unchanged length
    // tells "[]" from "[0]".
    if (text.size() == length) return std::nullopt;
    take_blanks(text);
    return take(text, ']') ? index : std::nullopt;
}

/// An option without a value is a switch: 0 or 1.
std::optional<int> take_switch(std::string_view& text, bool after_blank) {
    // After a blank a minus belongs to the next option, so "-v-" switches off but "-v -n" switches
    // v on.
    if (!after_blank && take(text, '-')) return 0;
    // A slash or minus is left in the text for the next option. This is why "-n -5" sets n to 1
    // and a negative value needs the equals sign.
    if (take(text, '+') || take(text, '\n') || text.empty() || text[0] == '/' || text[0] == '-') return 1;
    return std::nullopt;
}

/// Sets one element of an option's target, to the state of a switch or else to the value at the start of the text.
struct Assignment {
    std::string_view& text;
    std::size_t index;
    std::optional<int> state;

    bool operator()(int* target) const { return store(target, state ? state : take_integer(text)); }
    bool operator()(double* target) const {
        return store(target, state ? std::optional<double>(state) : take_real(text));
    }

    bool operator()(char** target) const {
        // A text has no on or off state, so a string option that is given as a switch is refused.
        const auto value = state ? std::nullopt : take_string(text);
        if (!value || target == nullptr) return false;
        take(text, '\n');
        char* copy = ::strdup(value->c_str());
        if (copy == nullptr) throw std::bad_alloc();
        // The old text is freed only once the copy exists, so a failed allocation leaves the
        // target as it was. The copy comes from malloc, as callers release it with free.
        std::free(std::exchange(element(target), copy));
        return true;
    }

    template <typename Value>
    Value& element(Value* target) const {
        // The last element of a span of index + 1 elements is target[index]. The index must
        // already have been checked against the option's count.
        return std::span(target, index + 1).back();
    }

    template <typename Value>
    bool store(Value* target, std::optional<Value> value) const {
        if (!value || target == nullptr) return false;
        element(target) = *value;
        return true;
    }
};

}  // namespace

bool take_blanks(std::string_view& text) {
    // When the text is all blanks the search gives npos, which min turns into the full size.
    const std::size_t count = std::min(text.find_first_not_of(" \t\v\f\r"), text.size());
    text.remove_prefix(count);
    return count > 0;
}

std::string_view take_word(std::string_view& text) {
    const std::string_view word(text.begin(), std::find_if(text.begin(), text.end(), platform::is_space));
    text.remove_prefix(word.size());
    return word;
}

// The name stops at the characters that can introduce a value, so "a[2]=7" gives "a". A name
// registered with one of them in it can never be found.
std::string_view option_name(std::string_view text) {
    return text.substr(0, text.find_first_of("+-=[ \t\n\v\f\r"));
}

// For "-a[2]=7" the text arrives as "[2]=7": the index becomes 2, no switch sign follows, the
// equals sign is taken and 7 goes to the third element.
bool take_assignment(std::string_view& text, const CL_Option& option) {
    bool after_blank = take_blanks(text);
    std::optional<int> index = 0;
    if (take(text, '[')) {
        index = take_index(text);
        // Blanks before the bracket no longer matter; what counts is whether one stands right
        // before the value.
        after_blank = take_blanks(text);
    }
    if (!index || *index < 0 || *index >= option.count) return false;

    const std::optional<int> state = take_switch(text, after_blank);
    if (!state) {
        // A value must be set apart by an equals sign or a blank, so "-a[2]7" is refused.
        if (!take(text, '=') && !after_blank) return false;
        take_blanks(text);
    }
    return std::visit(Assignment{text, static_cast<std::size_t>(*index), state}, option.target);
}

}  // namespace base
