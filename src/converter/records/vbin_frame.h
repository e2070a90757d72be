#pragma once

#include <cstdint>
#include <vector>

#include "io/bytes.h"

/// A VBIN frame: 0xFE, a type letter, two bytes that are not read, the body, a big-endian checksum, 0xFF.
/// In between, the bytes 0xFD, 0xFE and 0xFF are stored as 0xFD followed by 0, 1 and 2.
namespace converter {

inline constexpr std::uint8_t kFrameEscape = 0xFD;
inline constexpr std::uint8_t kFrameStart = 0xFE;
inline constexpr std::uint8_t kFrameEnd = 0xFF;
inline constexpr std::size_t kFrameLetterOffset = 1;
inline constexpr std::size_t kFrameBodyOffset = 4;

/// The bytes up to and including the first 0xFF; 0 when no frame begins here.
std::size_t FrameLength(io::Bytes stored);

/// The sum of the stored bytes between the start byte and the checksum, escapes included.
std::uint16_t FrameChecksum(io::Bytes frame);

/// Copies a whole frame into `plain` without its escapes and gives the new length; 0 for an invalid escape.
std::size_t Unstuff(io::Bytes frame, std::vector<std::uint8_t>& plain);

/// The unsigned value of the first four bytes, or of as many as there are.
inline std::uint32_t GetBigEndian(io::Bytes bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes.size() && i < sizeof value; ++i) value = value << 8 | bytes[i];
    return value;
}

/// Unlike the integers of a frame, a double is little-endian.
double GetDouble(io::Bytes bytes);

}  // namespace converter
