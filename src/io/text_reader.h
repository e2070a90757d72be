#pragma once

#include <cstdint>
#include <string_view>

namespace io {

/// Reads numbers and words from a line as scanf does, white space before each skipped, but in every locale alike.
/// A field that is not there gives zero and makes `ok` false for good.
class TextReader {
public:
    explicit TextReader(std::string_view text) : rest_(text) {}

    /// A decimal integer; one that does not fit stops at the limit of the type.
    int integer();
    std::int64_t long_integer();

    /// A decimal number with an optional exponent, correctly rounded. It is always finite.
    double real();

    /// At most `max_digits` (up to 8) hexadecimal digits.
    std::uint32_t hex(std::size_t max_digits);

    /// A run of characters other than white space.
    std::string_view word();

    std::string_view rest() const { return rest_; }
    bool ok() const { return ok_; }

private:
    bool take_minus();
    int fail();

    std::string_view rest_;
    bool ok_ = true;
};

/// The number at the start of a text; 0 when there is none.
inline int to_int(std::string_view text) {
    return TextReader(text).integer();
}
inline double to_double(std::string_view text) {
    return TextReader(text).real();
}

}  // namespace io
