#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "converter/orbit/iono_utc_data.h"
#include "converter/orbit/sv_almanac.h"
#include "converter/orbit/sv_ephemeris.h"

/// The navigation message of ICD-GPS-200, as all Varnel formats pass it on.
namespace converter {

/// The words 3 to 10 of a subframe, without their parity.
using SubframeWords = std::array<std::uint32_t, 8>;
using EphemerisWords = std::array<SubframeWords, 3>;

/// Gives the satellite index, and makes the ephemeris valid, when subframes 2 and 3 are of one issue.
/// The week is left with its 10 bits.
std::optional<int> decode_ephemeris(int satellite_number, const EphemerisWords& words, CSvEphemeris& ephemeris);

/// Gives the satellite index and makes the almanac valid.
int decode_almanac(int satellite_number, std::uint16_t week, const SubframeWords& words, CSvAlmanac& almanac);

/// Sets all but `utc_ref_time`.
void decode_iono_utc(const SubframeWords& words, CIonoUtcData& page);

}  // namespace converter
