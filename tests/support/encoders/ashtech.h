#pragma once

#include "support/formats.h"

namespace support::ashtech {

struct Block {
    double range_m = 0;  ///< before the smoothing correction is taken off
    double smoothing_m = 0;
    int warning = 2;
    int quality = 24;
    int level = 100;
    double doppler_hz = 0;
    double phase_cycles = 0;
};

struct Satellite {
    int number = 0;
    int elevation_deg = 45;
    std::vector<Block> blocks;
};

struct Epoch {
    std::string site = "SIMU";
    double seconds = 0;
    Vector3 position{};
    double clock_m = 0;
    int pdop = 200;
    std::vector<Satellite> satellites;

    std::string bytes() const;
};

/// The 90 bytes that begin a B file.
std::string file_header(int mode, int blocks, std::string_view receiver = "Z-XII3", std::string_view firmware = "1C00");

/// With the three blocks of mode 3.
Epoch epoch_of(const SkyEpoch& epoch, const Vector3& position);

/// A GPS record of an E file.
std::string ephemeris(const Orbit& orbit);

/// A Z-XII that records C/A, P1 and P2.
Format z12_format();

}  // namespace support::ashtech
