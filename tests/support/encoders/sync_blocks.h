#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/orbit.h"

/// What the NovAtel and the Zeiss encoders share.
namespace support {

/// A channel's status word with code, phase and parity locked.
inline constexpr unsigned kAllLocked = 7U << 9;

/// Sync, checksum, number and length, then the body.
std::string sync_block(int number, std::string_view body);

/// The second word of a subframe that is sent from `sent` seconds of the week on: the count of 6 s at which the next
/// subframe begins, and the subframe's number, 1 to 5.
std::uint32_t handover_word(double sent, int subframe);

/// A subframe's 24 bytes of data behind its first two words, with `how` (24 bits) as the second.
std::string whole_subframe(std::string_view data, std::uint32_t how = 0);

/// Subframe 1, 2 or 3 of an orbit whole, as it is sent after `orbit.sent`.
std::string whole_subframe(const Orbit& orbit, int number);

/// The satellite's number in 32 bits, and its three whole subframes.
std::string raw_ephemeris(const Orbit& orbit);

}  // namespace support
