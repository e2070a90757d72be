#pragma once

#include <cstdint>
#include <cstdio>

#include "decoder/toolkit/input.h"

namespace decoder::zeiss {

struct OrbitSummary {
    int ephemeris_blocks = 0;
    std::uint8_t gps_utc = 0;  ///< s; 0 when the file does not tell
};

/// Puts the ephemerides of a ".orb" file into `ephemeris_table` and writes them to a RINEX navigation file.
OrbitSummary convert_orbit_file(Input& orbits, std::FILE* navigation);

}  // namespace decoder::zeiss
