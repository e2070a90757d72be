#pragma once

#include <cstdint>

namespace converter {

/// The parameters of a broadcast ephemeris that a navigation file shows as they are, named as in ICD-GPS-200.
/// Angles are in radians, times in seconds, lengths in metres.
struct BroadcastTerms {
    double af0 = 0;
    double af1 = 0;
    double af2 = 0;
    double iode = 0;
    double crs = 0;
    double delta_n = 0;
    double m0 = 0;
    double cuc = 0;
    double e = 0;
    double cus = 0;
    double sqrt_a = 0;
    double toe = 0;
    double cic = 0;
    double omega0 = 0;
    double cis = 0;
    double i0 = 0;
    double crc = 0;
    double omega = 0;
    double omega_dot = 0;
    double idot = 0;
    std::uint16_t l2_codes = 0;
    std::uint16_t week = 0;
    std::uint16_t l2p_flag = 0;
    double accuracy = 0;
    std::uint16_t health = 0;  ///< 0 is healthy
    double tgd = 0;
    double iodc = 0;
    double transmit_time = 0;  ///< continuous GPS seconds; only the text formats give it
};

/// The broadcast ephemeris of one satellite.
struct CSvEphemeris : BroadcastTerms {
    /// Fills the derived terms from the broadcast ones.
    void Precompute();

    bool valid = false;
    std::int64_t serial = -1;  ///< given by the store, to tell a copy from its original cheaply
    std::uint16_t sat_index = 0;
    double ref_time = 0;  ///< `week` and `toe` as continuous GPS seconds
    double toc = 0;
    std::uint16_t fit_interval = 0;  ///< hours

    // Derived.
    double a = 0;
    double n = 0;  ///< corrected mean motion
    double omega0_at_week = 0;
    double omega_dot_rel = 0;  ///< against the turning Earth
    double kepler_a1 = 0;      ///< to `kepler_a5`: the series of the eccentric anomaly in sines of the mean anomaly
    double kepler_a2 = 0;
    double kepler_a3 = 0;
    double kepler_a4 = 0;
    double kepler_a5 = 0;
    double rel_coef = 0;  ///< amplitude of the relativistic clock term
    double sqrt_1_e2 = 0;
    double a_e = 0;
};

}  // namespace converter
