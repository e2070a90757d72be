#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "obs/records.h"
#include "support/orbit.h"

namespace support {

/// A real station's RINEX observation file and the navigation file beside it.
struct RealStation {
    std::filesystem::path observations;
    std::filesystem::path navigation;
};

/// The stations of the real recordings' folder "rinex" that have a navigation file, in the order of their names;
/// none when REAL_DATA_DIR is not set.
std::vector<RealStation> real_stations();

/// The GPS orbits of a RINEX 2 navigation file.
std::vector<Orbit> real_orbits(const std::filesystem::path& path);

/// The satellites that the most epochs hold, at most `count`.
std::vector<int> seen_most(const std::vector<obs::ObsRecord>& epochs, std::size_t count);

}  // namespace support
