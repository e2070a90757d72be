#pragma once

#include <cstdint>

#include "decoder/gps/gps_epoch.h"
#include "obs/geodesy.h"

namespace decoder {

/// Earth-fixed position (m) and velocity (m/s) of a satellite, and the offset of its clock (s).
struct SatelliteState {
    obs::Xyz position{};
    obs::Xyz velocity{};
    double clock_offset = 0;
};

/// One GPS satellite's broadcast orbit and clock, evaluated by the user algorithm of IS-GPS-200.
///
/// Angles are in radians and times in seconds of the week. The week of a time argument plays no part: differences
/// are folded into half a week. Evaluating updates the cached terms, which makes nearby times cheap.
class BroadcastEphemeris {
public:
    BroadcastEphemeris() { init(); }

    /// Marks the record as holding no orbit.
    void init();

    /// Healthy, with a URA index of at most 8 and the size of a GPS orbit.
    bool is_valid() const;

    /// Brings the cached terms in line with `e`, `a` and `delta_n`.
    void update_derived();

    obs::Xyz position(const GpsEpoch& time);
    SatelliteState position_velocity(const GpsEpoch& time);
    double clock_offset(const GpsEpoch& time) const;  ///< s, without the relativistic term
    double clock_drift(const GpsEpoch& time) const;   ///< s/s
    double relativistic(const GpsEpoch& time);        ///< s

    std::int32_t prn = 0;
    std::int32_t week = 0;
    double toe = 0;
    double omega0 = 0;
    double i0 = 0;
    double omega = 0;
    double a = 0;  ///< semi-major axis, m
    double e = 0;
    double m0 = 0;
    double omega_dot = 0;  ///< rad/s
    double idot = 0;       ///< rad/s
    double delta_n = 0;    ///< rad/s
    double crs = 0;        ///< m
    double crc = 0;        ///< m
    double cis = 0;
    double cic = 0;
    double cus = 0;
    double cuc = 0;
    double toc = 0;
    double af0 = 0;  ///< s
    double af1 = 0;  ///< s/s
    double af2 = 0;  ///< s/s^2
    std::int32_t l2_codes = 0;
    double tgd = 0;           ///< s
    std::int32_t ura = 0;     ///< the index, not metres
    std::int32_t health = 0;  ///< 1 after `init`, and published as it stands: a format without health sets 0
    std::int32_t iodc = 0;
    std::int32_t iode = 0;

    // Cached by `update_derived` and the evaluations.
    double n = 0;  ///< corrected mean motion, rad/s
    double sqrt_a = 0;
    double sqrt_1_e2 = 0;
    double kepler_e = 0;  ///< eccentric anomaly of the last evaluation

private:
    struct Orbit;

    /// Leaves the eccentric anomaly in `kepler_e` and gives the time since `toe`.
    double solve_kepler(const GpsEpoch& time);
    Orbit evaluate(const GpsEpoch& time);

    double cached_e_ = 0;
    double cached_a_ = 0;
    double cached_delta_n_ = 0;
};

}  // namespace decoder
