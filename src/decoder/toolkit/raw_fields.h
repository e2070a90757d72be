#pragma once

#include <span>
#include <string_view>

#include "io/bytes.h"
#include "io/text_reader.h"

/// Field encodings that several receivers use.
namespace decoder::DecoderTools {

/// Removes the armour that keeps 7-bit data printable, in place, and gives the exclusive-or of the decoded bytes:
/// 0 for an intact line taken with its check character.
std::uint8_t unpack_ascii(std::span<std::uint8_t> text);

/// A big-endian number as wide as `bytes`. Eight bytes are an IEEE 754 double, whose magnitudes below 1e-30 count as
/// 0. Other widths are an integer times 2^-power; a negative one of 5 or 7 bytes gives 0.
double be_number(io::Bytes bytes, bool is_unsigned = false, int power = 0);
/// The same with the bytes reversed.
double le_number(io::Bytes bytes, bool is_unsigned = false, int power = 0);

/// A big-endian IEEE 754 single, whose magnitudes below 1e-30 count as 0; -1 unless there are four bytes.
double be_float(io::Bytes bytes);
double le_float(io::Bytes bytes);

/// Cuts a line into tokens as strtok does: a run of delimiters separates once.
class Tokens {
public:
    /// A text of more than 1000 characters has no tokens.
    Tokens(std::string_view text, std::string_view delimiters);

    /// "0" when none is left, so that a missing number reads as zero.
    std::string_view next_token();
    bool at_end() const { return rest_.find_first_not_of(delimiters_) == std::string_view::npos; }

private:
    std::string_view rest_;
    std::string_view delimiters_;
};

using io::to_double;
using io::to_int;
inline std::int64_t to_long(std::string_view text) {
    return io::TextReader(text).long_integer();
}

}  // namespace decoder::DecoderTools
