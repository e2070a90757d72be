#pragma once

#include <cstdint>

#include "io/bytes.h"

/// Fields of the 24 data bits of a navigation word. Positions count from its most significant bit, 0 to 23.
namespace converter {

inline constexpr int kWordBits = 24;

constexpr std::uint32_t GetBits(std::uint32_t word, int position, int length) {
    return (word >> (kWordBits - position - length)) & ((std::uint32_t{1} << length) - 1);
}

constexpr std::int32_t GetSignedBits(std::uint32_t word, int position, int length) {
    return static_cast<std::int32_t>(io::sign_extend(GetBits(word, position, length), length));
}

constexpr std::int32_t SignExtend24(std::uint32_t word) {
    return GetSignedBits(word, 0, kWordBits);
}

/// A parameter whose high 8 bits end one word and whose low 24 bits are the next.
constexpr std::uint32_t GetUnsigned32(std::uint32_t high, std::uint32_t low) {
    return GetBits(high, 16, 8) << kWordBits | GetBits(low, 0, kWordBits);
}

constexpr std::int32_t GetSigned32(std::uint32_t high, std::uint32_t low) {
    return static_cast<std::int32_t>(GetUnsigned32(high, low));
}

/// Byte `k` (0 to 3) of the 32-bit integer, from its most significant: the data bits are the bytes 1 to 3.
constexpr std::uint8_t GetWordByte(std::uint32_t word, int k) {
    return static_cast<std::uint8_t>(word >> (8 * (3 - k)));
}

}  // namespace converter
