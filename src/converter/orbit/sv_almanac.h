#pragma once

#include <cstdint>

namespace converter {

/// The almanac of one satellite. Angles are in radians, times in seconds.
struct CSvAlmanac {
    bool valid = false;
    std::uint16_t sat_index = 0;
    double ref_time = 0;       ///< `week` and `toa` as continuous GPS seconds
    double transmit_time = 0;  ///< continuous GPS seconds; only the text formats give it
    std::uint16_t week = 0;
    double toa = 0;
    double a = 0;  ///< semi-major axis, m
    double omega = 0;
    double m0 = 0;
    double e = 0;
    double i = 0;
    double omega0 = 0;
    double omega_dot = 0;
    double af0 = 0;
    double af1 = 0;
    std::uint16_t health = 0;
};

}  // namespace converter
