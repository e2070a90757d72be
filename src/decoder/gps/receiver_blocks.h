#pragma once

#include <bit>
#include <cstdint>
#include <optional>

#include "decoder/gps/almanac.h"
#include "decoder/gps/ephemeris.h"
#include "io/bytes.h"

/// What the Trimble and the two Saab formats have in common: little-endian in the first, big-endian in the others.
namespace decoder {

inline constexpr std::size_t kEphemerisBlockSize = 172;

/// The block that has its week at offset 2, TGD at 20 and IDOT at 164; nothing when it is short. Each format keeps
/// the satellite number in a place of its own and has its own rule for the week, which is given as stored. The block
/// carries no health and no URA index: both are 0.
std::optional<BroadcastEphemeris> parse_ephemeris_block(int prn, io::Bytes block, std::endian order);

/// The almanac in the per-satellite block that has af1 at offset 48, the almanac week at 200 and the health at 324;
/// nothing when it is short. The week is given as stored.
std::optional<AlmanacEntry> parse_almanac_block(int prn, io::Bytes block, std::endian order);

/// Whether `toc` is second 0 or 3600, which these receivers number with the week in which they heard it.
bool is_toc_of_next_week(double toc);

/// The signal-strength byte for the receiver's signal level.
std::uint8_t signal_level_to_snr(double level);

}  // namespace decoder
