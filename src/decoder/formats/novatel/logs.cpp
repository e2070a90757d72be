/*
 * Turns parsed range and almanac logs into the units and signs of the output records; the same
 * steps serve text and binary logs.
 */
#include "decoder/formats/novatel/logs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "io/narrow.h"

namespace decoder::novatel {

void add_observation(const RangeObservation& observation, obs::ObsRecord& epoch) {
    constexpr double kSmallestValue = 0.001;
    constexpr double kStrongestSignal = 75000;
    if (observation.satellite == 0 || std::abs(observation.code_m) < kSmallestValue ||
        std::abs(observation.phase_cycles) < kSmallestValue) {
        return;
    }
    obs::ObsSlot& slot = epoch.add(observation.satellite);
    slot.code[0] = observation.code_m;
    slot.carrier[0] = -observation.phase_cycles;
    slot.doppler[0] = io::to_float(-observation.doppler_hz);
    // Scales the ratio linearly to a byte after capping it at 75000: 15000 gives 15000 * 255 /
    // 75000 = 51, and 75000 or more gives 255.
    slot.snr[0] = io::saturate<std::uint8_t>(std::min(observation.carrier_to_noise, kStrongestSignal) * UINT8_MAX /
                                             kStrongestSignal);
}

AlmanacEntry in_broadcast_units(AlmanacEntry entry) {
    // A root for a GPS orbit is near 5154, far below the Earth's radius in metres, so a larger
    // value can only be the axis itself.
    if (entry.sqrt_a > obs::kWgs84SemiMajorAxis) {
        entry.sqrt_a = std::sqrt(entry.sqrt_a);
        for (double* angle : {&entry.omega0, &entry.omega, &entry.m0, &entry.incl, &entry.omega_dot}) {
            *angle /= std::numbers::pi;
        }
    }
    return entry;
}

}  // namespace decoder::novatel
