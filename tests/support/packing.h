#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

/// What the encoders lay their records out with. Bytes are kept in std::string.
namespace support {

/// Writes fields one after the other: `Packer().be<std::uint16_t>(week).at(56).le<double>(height).bytes()`.
class Packer {
public:
    /// The value is converted to T, which sets the field's width.
    template <class T, class Value>
    Packer& le(Value value) {
        return number(static_cast<T>(value), std::endian::little);
    }
    template <class T, class Value>
    Packer& be(Value value) {
        return number(static_cast<T>(value), std::endian::big);
    }
    Packer& byte(std::int64_t value) { return le<std::uint8_t>(value); }

    /// The low `width` bytes of a two's-complement integer, for widths that no type has.
    Packer& be_integer(std::int64_t value, int width);

    Packer& raw(std::string_view bytes);
    /// Cut or padded to `width`.
    Packer& text(std::string_view characters, std::size_t width, char padding = '\0');
    Packer& zeros(std::size_t count) { return text("", count); }

    /// Goes on at an offset from the start, forwards or back. A gap is filled with zeros.
    Packer& at(std::size_t offset);

    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

private:
    template <class T>
    Packer& number(T value, std::endian order) {
        auto field = std::bit_cast<std::array<char, sizeof(T)>>(value);
        if (order != std::endian::native) std::reverse(field.begin(), field.end());
        return raw({field.data(), field.size()});
    }

    std::string bytes_;
    std::size_t position_ = 0;
};

/// Writes bit fields, most significant bit first, into the low `bits_per_byte` bits of each byte.
class BitPacker {
public:
    explicit BitPacker(int bits_per_byte = 8) : bits_per_byte_(bits_per_byte) {}

    /// The low `width` bits of a two's-complement integer.
    BitPacker& put(std::int64_t value, int width);

    /// The nearest multiple of 2^power.
    BitPacker& scaled(double value, int width, int power);

    /// The last byte is filled up with zeros.
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    int bits_per_byte_;
    int free_bits_ = 0;
};

/// Two capital hexadecimal digits for each byte, with `separator` between groups of `group` bytes.
std::string hex(std::string_view bytes, std::size_t group = 1, std::string_view separator = "");

std::uint8_t xor_of(std::string_view bytes);
/// Modulo 256.
std::uint8_t sum_of(std::string_view bytes);

/// A new binary file whose failed writes throw.
std::ofstream create_file(const std::string& path);

}  // namespace support
