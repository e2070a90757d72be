#pragma once

#include <cstdint>
#include <string_view>

namespace decoder::varnel {

/// Reads the fields of a text record, which may span lines. At the first mismatch it stops where it is: every later
/// read gives zero, and `ok` is false for good.
class TextScanner {
public:
    explicit TextScanner(std::string_view text) : rest_(text) {}

    /// A run of decimal digits after blanks. One that does not fit stops at the limit of the type.
    std::int64_t number();
    int small_number();

    /// A number with an optional sign, point and exponent, after blanks.
    double signed_number();

    /// Digits, a point and digits, after blanks. A minus sign may go before, and a letter may follow directly.
    double decimal();

    /// A run of exactly `length` digits and capital letters, after blanks.
    std::string_view word(std::size_t length);

    /// At most `max_length` characters of what is left of the line.
    std::string_view text(std::size_t max_length);

    /// The next character, which must be one of `choices`.
    char one_of(std::string_view choices);
    void skip_blanks();

    /// LF or CR LF, after blanks.
    void newline();

    /// A new line that begins with '*' and a digit.
    void separator();

    /// Ten characters and a colon, usually on a new line.
    TextScanner& label();

    std::string_view rest() const { return rest_; }
    bool ok() const { return ok_; }

private:
    template <class Predicate>
    std::string_view run_of(Predicate belongs);
    bool take_newline();
    double value_of(std::string_view digits);

    std::string_view rest_;
    bool ok_ = true;
};

}  // namespace decoder::varnel
