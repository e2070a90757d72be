/*
 * Estimates the tropospheric and ionospheric delay of a satellite's signal and combines them into
 * corrections for code and phase on L1 and L2. The direction has to be computed beforehand, as
 * both delays grow towards the horizon. The ionosphere is worked out in seconds at the point where
 * the signal pierces it, and becomes metres at the end.
 */
#include "converter/orbit/sat_atmosphere.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "converter/orbit/fold.h"
#include "converter/orbit/gps_constants.h"
#include "converter/orbit/gps_time.h"

namespace converter {
namespace {

using std::numbers::pi;

// The delay goes with the inverse square of the frequency: (1575.42 / 1227.6)² is about 1.65.
constexpr double kL2IonosphereFactor = 1.65;

// The broadcast model, with its angles in radians.
constexpr double kMaxPierceLatitude = 1.306902544;
constexpr double kMagneticPoleLongitude = 5.079955322;
constexpr double kSecondsPerRadian = 13750.98708;
constexpr double kPeakTime = 50400;   // s of the local day
constexpr double kMinPeriod = 72000;  // s
constexpr double kNightDelay = 5e-9;  // s

// Between these two phases a parabola takes the day term down to zero, so that night begins without a step.
constexpr double kDuskBegins = 1.5;
constexpr double kDuskEnds = 1.7;
// Cancels what the cosine series in daylight() reaches at phase 1.7: 1 - 1.445 + 0.348 = -0.097.
constexpr double kDuskLift = 0.09699583333;

// At height 0 and 30° of elevation this is 2.4644 / (0.5 + 0.0023) = 4.91 m.
double troposphere_delay(double height, double elevation) {
    const double zenith_delay = 2.4644 - height * (0.0003248 - height * 2.2395784e-8);
    if (std::abs(elevation) >= pi / 2) return zenith_delay;
    return zenith_delay / (std::sin(elevation) + 0.00143 / (std::tan(elevation) + 0.0455));
}

double cubic(const std::array<double, 4>& c, double x) {
    return c[0] + x * (c[1] + x * (c[2] + x * c[3]));
}

/// The share of the day's amplitude at a phase counted from the peak.
double daylight(double phase) {
    const double x = std::abs(phase);
    if (x > kDuskEnds) return 0;
    const double dusk = std::max(0.0, (x - kDuskBegins) / (kDuskEnds - kDuskBegins));
    return 1 - x * x * (0.5 - x * x / 24) + kDuskLift * dusk * dusk;
}

double ionosphere_delay(double t, const CGeoPosition& receiver, const CSatAzEl& direction, const CIonoUtcData& model) {
    const double earth_angle = 0.13521358 / (direction.elevation + 0.345575192) - 0.069115038;
    const double latitude =
        std::clamp(receiver.lat + earth_angle * std::cos(direction.azimuth), -kMaxPierceLatitude, kMaxPierceLatitude);
    // The clamp above keeps this cosine at 0.26 or more, so the division stays bounded near the
    // poles.
    const double longitude = receiver.lon + earth_angle * std::sin(direction.azimuth) / std::cos(latitude);
    // The polynomials below take the latitude in half turns, hence the division by pi.
    const double magnetic_latitude = latitude / pi + 0.064 * std::cos(longitude - kMagneticPoleLongitude);
    // West of Greenwich the sum can be negative: -21600 s of longitude at second 3600 gives
    // -18000, which becomes 68400, or 19:00.
    const double local_time =
        positive_remainder(longitude * kSecondsPerRadian + seconds_of_week(t), obs::kSecondsPerDay);

    // The lower limits keep the divisor of the phase positive and the day term from turning
    // negative.
    const double period = std::max(cubic(model.beta, magnetic_latitude), kMinPeriod);
    const double amplitude = std::max(cubic(model.alpha, magnetic_latitude), 0.0);
    const double lowness = 0.53 - direction.elevation / pi;
    // From about 1.0004 at the zenith to 3.38 at the horizon.
    const double obliquity = 1 + 16 * lowness * lowness * lowness;
    const double vertical = amplitude * daylight(2 * pi * (local_time - kPeakTime) / period) + kNightDelay;
    return obliquity * vertical * CGpsConstants::c;
}

}  // namespace

void CSatAtmosphere::Compute(double t, const CGeoPosition& receiver, const CSatAzEl& direction,
                             const CIonoUtcData& model) {
    tropo = troposphere_delay(receiver.h, direction.elevation);
    iono = ionosphere_delay(t, receiver, direction, model);
    // The ionosphere holds the code back but advances the carrier by as much, so its sign differs
    // between the two; the troposphere delays both. With tropo 5 and iono 10, code_l1 is -15 and
    // phase_l1 is 5.
    code_l1 = -(tropo + iono);
    phase_l1 = iono - tropo;
    code_l2 = -(tropo + kL2IonosphereFactor * iono);
    phase_l2 = kL2IonosphereFactor * iono - tropo;
}

void CSatAtmosphere::ComputeAll(PerSatellite<CSatAtmosphere>& records, double t, const CGeoPosition& receiver,
                                const PerSatellite<CSatAzEl>& directions, const CIonoUtcData& model, CSet set) {
    for (const int i : set) records[i].Compute(t, receiver, directions[i], model);
}

}  // namespace converter
