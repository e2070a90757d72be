/*
 * Evaluates a satellite's broadcast orbit and clock at a given time. Both position methods go
 * through `evaluate`, which first has `solve_kepler` refresh the derived terms and find the
 * eccentric anomaly; `position_velocity` then differentiates the same terms. The anomaly stays in
 * the record as the next start value, so evaluating writes to the object and one record must not
 * be evaluated by two threads at once. The clock polynomial uses none of this cached state.
 */
#include "decoder/gps/ephemeris.h"

#include <cmath>

#include "decoder/gps/constants.h"
#include "decoder/gps/octant.h"

namespace decoder {
namespace {

constexpr int kMaxUra = 8;
constexpr double kMinSemiMajorAxis = 2e7;  // m
constexpr double kMaxSemiMajorAxis = 3e7;  // m
constexpr int kMaxKeplerSteps = 7;
constexpr double kKeplerTolerance = 1e-12;  // rad

}  // namespace

/// The terms of one evaluation that the velocity needs as well.
struct BroadcastEphemeris::Orbit {
    SinCos anomaly;      ///< of the eccentric anomaly
    SinCos harmonic;     ///< of twice the uncorrected argument of latitude
    SinCos latitude;     ///< of the corrected argument of latitude
    SinCos inclination;  ///< of the corrected inclination
    SinCos node;         ///< of the Earth-fixed longitude of the ascending node
    double plane_x;      ///< m, towards the node
    double plane_y;      ///< m
    obs::Xyz position;
};

// Health 1 makes `is_valid` refuse the record. The cached copies are set equal to the fields, so
// `update_derived` does not divide by an axis of 0. Other fields, such as `prn` and `toe`, keep
// their values.
void BroadcastEphemeris::init() {
    health = 1;
    a = e = delta_n = 0;
    cached_a_ = cached_e_ = cached_delta_n_ = 0;
    kepler_e = 0;
    sqrt_1_e2 = 1;
}

bool BroadcastEphemeris::is_valid() const {
    return health == 0 && ura <= kMaxUra && a >= kMinSemiMajorAxis && a <= kMaxSemiMajorAxis;
}

// The fields are public and written directly, so a change is noticed by comparing them with the
// values last used. A new `m0` alone needs no refresh, because `solve_kepler` reads it each time.
void BroadcastEphemeris::update_derived() {
    if (e != cached_e_) {
        cached_e_ = e;
        sqrt_1_e2 = std::sqrt(1 - e * e);
    }
    if (a != cached_a_ || delta_n != cached_delta_n_) {
        cached_a_ = a;
        cached_delta_n_ = delta_n;
        sqrt_a = std::sqrt(a);
        n = std::sqrt(kEarthGm / (a * a * a)) + delta_n;
        // The old anomaly belongs to another orbit, so the iteration starts afresh.
        kepler_e = m0;
    }
}

double BroadcastEphemeris::solve_kepler(const GpsEpoch& time) {
    update_derived();
    // Across the end of the week, a time of 100 s and a `toe` of 604000 s give 900 s, not -603900
    // s.
    const double tk = fold_week(time.seconds, toe);
    const double mean_anomaly = m0 + n * tk;
    // One evaluation at a time that is no number must not spoil all later ones.
    if (!std::isfinite(kepler_e)) kepler_e = mean_anomaly;
    for (int step = 0; step < kMaxKeplerSteps; ++step) {
        const double previous = kepler_e;
        // Each step shrinks the error by about the factor `e`, so a GPS orbit with `e` near 0.01
        // converges well within the seven steps.
        kepler_e = mean_anomaly + e * std::sin(previous);
        if (std::abs(kepler_e - previous) <= kKeplerTolerance) break;
    }
    return tk;
}

BroadcastEphemeris::Orbit BroadcastEphemeris::evaluate(const GpsEpoch& time) {
    const double tk = solve_kepler(time);
    Orbit o;
    o.anomaly = sincos_octant(kepler_e);
    // The true anomaly plus `omega`. The common divisor 1 - e cos E is left out of both arguments,
    // as it is positive for `e` below 1 and does not change the angle.
    const double phi = std::atan2(sqrt_1_e2 * o.anomaly.sin, o.anomaly.cos - e) + omega;
    o.harmonic = sincos_octant(2 * phi);
    const auto [s2, c2] = o.harmonic;
    const double radius = a * (1 - e * o.anomaly.cos) + crc * c2 + crs * s2;
    o.latitude = sincos_octant(phi + cus * s2 + cuc * c2);
    o.inclination = sincos_octant(i0 + cic * c2 + cis * s2 + idot * tk);
    // `omega0` counts from the start of the week, so the Earth's turn up to `toe` is taken off as
    // well as its turn during `tk`.
    o.node = sincos_octant(omega0 + (omega_dot - kEarthRotationRate) * tk - kEarthRotationRate * toe);
    o.plane_x = radius * o.latitude.cos;
    o.plane_y = radius * o.latitude.sin;
    o.position = {o.plane_x * o.node.cos - o.plane_y * o.inclination.cos * o.node.sin,
                  o.plane_x * o.node.sin + o.plane_y * o.inclination.cos * o.node.cos, o.plane_y * o.inclination.sin};
    return o;
}

obs::Xyz BroadcastEphemeris::position(const GpsEpoch& time) {
    return evaluate(time).position;
}

SatelliteState BroadcastEphemeris::position_velocity(const GpsEpoch& time) {
    const Orbit o = evaluate(time);
    const auto [s2, c2] = o.harmonic;
    const double relative_radius = 1 - e * o.anomaly.cos;
    const double anomaly_rate = n / relative_radius;
    const double phi_rate = anomaly_rate * sqrt_1_e2 / relative_radius;
    // The harmonics depend on twice the argument of latitude, hence the factor 2 in this rate and
    // the two correction rates below.
    const double latitude_rate = phi_rate * (1 + 2 * (cus * c2 - cuc * s2));
    const double radius_rate = a * e * o.anomaly.sin * anomaly_rate + 2 * phi_rate * (crs * c2 - crc * s2);
    const double inclination_rate = idot + 2 * phi_rate * (cis * c2 - cic * s2);
    const double node_rate = omega_dot - kEarthRotationRate;

    const double x_rate = radius_rate * o.latitude.cos - o.plane_y * latitude_rate;
    const double y_rate = radius_rate * o.latitude.sin + o.plane_x * latitude_rate;
    const double projected_y_rate = y_rate * o.inclination.cos - o.plane_y * o.inclination.sin * inclination_rate;
    // The last terms of x and y come from the turning node: they are the position crossed with the
    // node's rate.
    const obs::Xyz velocity = {x_rate * o.node.cos - projected_y_rate * o.node.sin - o.position[1] * node_rate,
                               x_rate * o.node.sin + projected_y_rate * o.node.cos + o.position[0] * node_rate,
                               y_rate * o.inclination.sin + o.plane_y * o.inclination.cos * inclination_rate};
    return {o.position, velocity, clock_offset(time)};
}

double BroadcastEphemeris::clock_offset(const GpsEpoch& time) const {
    const double dt = fold_week(time.seconds, toc);
    return af0 + af1 * dt + af2 * dt * dt;
}

double BroadcastEphemeris::clock_drift(const GpsEpoch& time) const {
    return af1 + 2 * af2 * fold_week(time.seconds, toc);
}

double BroadcastEphemeris::relativistic(const GpsEpoch& time) {
    // Called for its effect on `kepler_e` and `sqrt_a`; the time it returns is not needed. With
    // `e` 0.01 and `sqrt_a` 5154, the term stays within about 23 ns.
    solve_kepler(time);
    return kRelativisticConstant * e * sqrt_a * std::sin(kepler_e);
}

}  // namespace decoder
