#pragma once

#include <string>
#include <string_view>

#include "support/orbit.h"

/// What the NovAtel and the Zeiss encoders share.
namespace support {

/// A channel's status word with code, phase and parity locked.
inline constexpr unsigned kAllLocked = 7U << 9;

/// Sync, checksum, number and length, then the body.
std::string sync_block(int number, std::string_view body);

/// A subframe's 24 bytes of data behind its first two words.
std::string whole_subframe(std::string_view data);

/// The satellite's number in 32 bits, and its three whole subframes.
std::string raw_ephemeris(const Orbit& orbit);

}  // namespace support
