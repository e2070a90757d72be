/*
 * Decodes numbers and text fields from raw receiver bytes. The integer and double decoding lives
 * in be_number, to which le_number passes a reversed copy, while Tokens walks a view of a text
 * line and keeps no copy, so that text and its delimiters must outlive it.
 */
#include "decoder/toolkit/raw_fields.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "io/byte_reader.h"

namespace decoder::DecoderTools {
namespace {

constexpr std::uint8_t kArmourOffset = 37;
/// Stands for DEL, which a serial line would swallow.
constexpr std::uint8_t kEscapedDelete = 0xF7;
constexpr std::size_t kLongestTokenText = 1000;

double flushed(double value) {
    return std::abs(value) < 1e-30 ? 0.0 : value;
}

}  // namespace

std::uint8_t unpack_ascii(std::span<std::uint8_t> text) {
    std::uint8_t check = 0;
    for (std::uint8_t& byte : text) {
        // The escape is undone before the offset is taken off: '%' (37) gives 0, and 0xF7 gives
        // 127 - 37 = 90.
        byte = static_cast<std::uint8_t>((byte == kEscapedDelete ? 127 : byte) - kArmourOffset);
        check ^= byte;
    }
    return check;
}

double be_number(io::Bytes bytes, bool is_unsigned, int power) {
    // Eight bytes take this path whatever is_unsigned and power say.
    if (bytes.size() == sizeof(double)) return flushed(io::ByteReader(bytes).be<double>());
    if (bytes.empty() || bytes.size() > sizeof(double)) return 0;

    std::uint64_t bits = 0;
    for (const std::uint8_t byte : bytes) bits = bits << 8 | byte;
    const int width = 8 * static_cast<int>(bytes.size());
    const std::int64_t value = is_unsigned ? static_cast<std::int64_t>(bits) : io::sign_extend(bits, width);
    if (value < 0 && (bytes.size() == 5 || bytes.size() == 7)) return 0;
    // The bytes 01 80 with power 8 give 384 / 256 = 1.5.
    return std::ldexp(static_cast<double>(value), -power);
}

double le_number(io::Bytes bytes, bool is_unsigned, int power) {
    std::array<std::uint8_t, sizeof(double)> reversed{};
    // Checked before the copy, which would otherwise run past the array.
    if (bytes.size() > reversed.size()) return 0;
    std::reverse_copy(bytes.begin(), bytes.end(), reversed.begin());
    return be_number(io::Bytes(reversed).first(bytes.size()), is_unsigned, power);
}

double be_float(io::Bytes bytes) {
    return bytes.size() == sizeof(float) ? flushed(io::ByteReader(bytes).be<float>()) : -1;
}

double le_float(io::Bytes bytes) {
    return bytes.size() == sizeof(float) ? flushed(io::ByteReader(bytes).le<float>()) : -1;
}

Tokens::Tokens(std::string_view text, std::string_view delimiters)
    : rest_(text.size() > kLongestTokenText ? std::string_view() : text), delimiters_(delimiters) {}

std::string_view Tokens::next_token() {
    if (at_end()) return "0";
    // at_end has ruled out npos here, so the prefix lies within the text.
    rest_.remove_prefix(rest_.find_first_not_of(delimiters_));
    const std::string_view token = rest_.substr(0, rest_.find_first_of(delimiters_));
    // The delimiter behind the token stays for the next call to skip: ",,5,7" cut at "," gives
    // "5", "7" and then "0".
    rest_.remove_prefix(token.size());
    return token;
}

}  // namespace decoder::DecoderTools
