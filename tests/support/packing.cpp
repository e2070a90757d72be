/*
 * Lays out test records as byte strings, by whole bytes or by bits, and adds hexadecimal text,
 * checksums and an output file. The field writers of `Packer` all end in `raw`, which grows the
 * string and moves the position through `at`.
 */
#include "support/packing.h"

#include <cmath>

namespace support {

Packer& Packer::be_integer(std::int64_t value, int width) {
    // `byte` keeps the low eight bits of each shift, so -2 in three bytes becomes FF FF FE.
    for (int i = width - 1; i >= 0; --i) byte(value >> (8 * i));
    return *this;
}

Packer& Packer::raw(std::string_view bytes) {
    // Saved first, because `at` moves the position to the end of the field.
    const std::size_t start = position_;
    at(start + bytes.size());
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(start));
    return *this;
}

Packer& Packer::text(std::string_view characters, std::size_t width, char padding) {
    std::string field(characters);
    field.resize(width, padding);
    return raw(field);
}

Packer& Packer::at(std::size_t offset) {
    // Never shrinks, so going back to fill in a field keeps what follows it.
    bytes_.resize(std::max(bytes_.size(), offset));
    position_ = offset;
    return *this;
}

BitPacker& BitPacker::put(std::int64_t value, int width) {
    for (int bit = width - 1; bit >= 0; --bit) {
        if (free_bits_ == 0) {
            bytes_ += '\0';
            free_bits_ = bits_per_byte_;
        }
        --free_bits_;
        // Shifting a 64-bit value by 64 or more is undefined. Holding the shift at 63 repeats the
        // sign bit instead, which allows wide fillers such as `put(0, 88)`.
        bytes_.back() = static_cast<char>(bytes_.back() | ((value >> std::min(bit, 63)) & 1) << free_bits_);
    }
    return *this;
}

BitPacker& BitPacker::scaled(double value, int width, int power) {
    return put(std::llround(std::ldexp(value, -power)), width);
}

std::string hex(std::string_view bytes, std::size_t group, std::string_view separator) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0 && i % group == 0) text += separator;
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        text += kDigits[byte / 16];
        text += kDigits[byte % 16];
    }
    return text;
}

std::uint8_t xor_of(std::string_view bytes) {
    unsigned result = 0;
    for (const char byte : bytes) result ^= static_cast<std::uint8_t>(byte);
    return static_cast<std::uint8_t>(result);
}

std::uint8_t sum_of(std::string_view bytes) {
    unsigned result = 0;
    for (const char byte : bytes) result += static_cast<std::uint8_t>(byte);
    return static_cast<std::uint8_t>(result);
}

std::ofstream create_file(const std::string& path) {
    std::ofstream file;
    // Set before opening, so that a path that cannot be opened throws too.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(path, std::ios::binary);
    return file;
}

}  // namespace support
