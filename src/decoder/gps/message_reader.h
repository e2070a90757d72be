#pragma once

#include <cmath>
#include <numbers>

#include "io/bit_reader.h"

namespace decoder {

/// Reads the scaled fields of the navigation message as the tables of IS-GPS-200 give them: a width in bits, and
/// the power of two that the least significant bit is worth.
class MessageReader : public io::BitReader {
public:
    explicit MessageReader(io::Bytes words) : io::BitReader(words) {}

    int integer(int width) { return static_cast<int>(bits(width)); }
    double scaled(int width, int power) { return std::ldexp(static_cast<double>(bits(width)), power); }
    double signed_scaled(int width, int power) { return std::ldexp(static_cast<double>(signed_bits(width)), power); }

    /// A signed field in semicircles, as radians.
    double angle(int width, int power) { return signed_scaled(width, power) * std::numbers::pi; }
};

}  // namespace decoder
