/*
 * Computes a satellite's Earth-fixed place and clock offset from its broadcast ephemeris. The
 * clock polynomial comes first, because it corrects the time at which the orbit is evaluated. The
 * place is found in the orbital plane, then tilted by the inclination and turned by the node.
 * CSvEphemeris::Precompute must have filled the derived terms.
 */
#include "converter/orbit/sat_position.h"

#include <cmath>

#include "converter/orbit/gps_time.h"

namespace converter {
namespace {

// A series in place of an iteration, so the cost is fixed and only one sine and one cosine are
// needed. It suits the small eccentricities of GPS orbits.
double eccentric_anomaly(const CSvEphemeris& eph, double mean_anomaly) {
    // sin (k + 1)M = 2 cos M sin kM - sin (k - 1)M
    const double twice_cos = 2 * std::cos(mean_anomaly);
    const double sin1 = std::sin(mean_anomaly);
    const double sin2 = twice_cos * sin1;
    const double sin3 = twice_cos * sin2 - sin1;
    const double sin4 = twice_cos * sin3 - sin2;
    const double sin5 = twice_cos * sin4 - sin3;
    return mean_anomaly + eph.kepler_a1 * sin1 + eph.kepler_a2 * sin2 + eph.kepler_a3 * sin3 + eph.kepler_a4 * sin4 +
           eph.kepler_a5 * sin5;
}

}  // namespace

void CSatPosition::Compute(double t, const CSvEphemeris& eph) {
    if (!eph.valid) return;
    const double tow = seconds_of_week(t);
    // Both times count from the start of a week, so a difference may span its end: 100 - 597600 =
    // -597500 becomes 7300 s.
    const double tc = within_half_week(tow - eph.toc);
    const double dts = tc * (tc * eph.af2 + eph.af1) + eph.af0 - eph.tgd;
    const double tk = within_half_week(tow - eph.toe) - dts;

    const double anomaly = eccentric_anomaly(eph, eph.n * tk + eph.m0);
    const double sin_e = std::sin(anomaly);
    const double cos_e = std::cos(anomaly);
    // The relativistic term needs the anomaly, so it comes too late for tk. At an eccentricity of
    // 0.01 it is about 23 ns, in which the satellite moves some 0.1 mm.
    clock = dts + eph.rel_coef * sin_e;

    // Both arguments lack the common divisor 1 - e cos E, which is positive for an ellipse and so
    // does not alter the angle.
    const double phi = std::atan2(eph.sqrt_1_e2 * sin_e, cos_e - eph.e) + eph.omega;
    const double sin_2phi = std::sin(2 * phi);
    const double cos_2phi = std::cos(2 * phi);
    const double u = phi + eph.cus * sin_2phi + eph.cuc * cos_2phi;
    const double r = eph.a - eph.a_e * cos_e + eph.crs * sin_2phi + eph.crc * cos_2phi;
    const double inclination = eph.idot * tk + eph.i0 + eph.cis * sin_2phi + eph.cic * cos_2phi;
    const double node = eph.omega_dot_rel * tk + eph.omega0_at_week;

    const double along_node = r * std::cos(u);
    const double across_node = r * std::sin(u);
    const double across_in_equator = across_node * std::cos(inclination);
    const double sin_node = std::sin(node);
    const double cos_node = std::cos(node);
    x = along_node * cos_node - across_in_equator * sin_node;
    y = along_node * sin_node + across_in_equator * cos_node;
    z = across_node * std::sin(inclination);
}

void CSatPosition::ComputeAll(PerSatellite<CSatPosition>& records, double t,
                              const PerSatellite<CSvEphemeris>& ephemerides, CSet set) {
    // A member whose ephemeris is not valid keeps its earlier record.
    for (const int i : set) records[i].Compute(t, ephemerides[i]);
}

}  // namespace converter
