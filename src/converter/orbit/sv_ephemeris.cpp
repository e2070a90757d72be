#include "converter/orbit/sv_ephemeris.h"

#include <cmath>

#include "converter/orbit/gps_constants.h"

namespace converter {
namespace {

/// F of ICD-GPS-200 to the digits that it prints, in s/√m.
constexpr double kRelativisticF = -4.442807633e-10;

}  // namespace

void CSvEphemeris::Precompute() {
    a = sqrt_a * sqrt_a;
    n = std::sqrt(CGpsConstants::gm / (a * a * a)) + delta_n;
    omega0_at_week = omega0 - CGpsConstants::earth_rate * toe;
    omega_dot_rel = omega_dot - CGpsConstants::earth_rate;

    // Bessel's solution of Kepler's equation, to the fifth power of the eccentricity.
    const double e2 = e * e;
    kepler_a1 = e * (1 - e2 * (0.125 - e2 / 192));
    kepler_a2 = e2 * (0.5 - e2 / 6);
    kepler_a3 = e2 * e * (0.375 - e2 * 0.2109375);
    kepler_a4 = e2 * e2 / 3;
    kepler_a5 = e * e2 * e2 / 3.072;

    rel_coef = std::sqrt(a) * e * kRelativisticF;
    sqrt_1_e2 = std::sqrt(1 - e2);
    a_e = a * e;
}

}  // namespace converter
