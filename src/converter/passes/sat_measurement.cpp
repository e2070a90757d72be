/*
 * Rebuilds each satellite's pseudorange from its geometric range and a receiver clock offset
 * folded into one code ambiguity. The phase's growth beyond the range's since the epoch before
 * gives the drift that refers all signals to one arrival.
 */
#include "converter/passes/sat_measurement.h"

#include "converter/orbit/fold.h"
#include "converter/orbit/gps_constants.h"
#include "converter/orbit/gps_time.h"

namespace converter {
namespace {

using K = CGpsConstants;

/// The signals of an epoch arrive at different moments; all are referred to this one, in seconds after its time.
constexpr double kCommonArrival = 0.075;

}  // namespace

double CSatMeasurement::clock_drift(double tow, double range, double phase) const {
    const double dt = within_half_week(tow - prev_tow);
    // No history or a repeated time gives no drift, which also keeps the division below from a
    // zero interval.
    if (count == 0 || dt == 0) return 0;
    const double range_cycles = (range - prev_range) / K::lambda1;
    return (fold_towards(phase - prev_phase, range_cycles, kPhaseAmbiguity) - range_cycles) / dt;
}

void CSatMeasurement::Update(double t, const CRawObsSat& sat, const CSatPosition& position, double range,
                             const CSatAtmosphere& atmosphere) {
    const double tow = round_to_microsecond(seconds_of_week(t));
    const double phase = sat.obs[kL1] * kCyclesPerPhaseUnit;
    // This reads the previous epoch's values, so it must come before they are overwritten.
    const double drift = clock_drift(tow, range, phase);
    ++count;
    prev_phase = phase;
    prev_tow = tow;
    prev_range = range;

    const double arrival = range / K::c - position.clock;
    const double past_tenth = round_to_microsecond(fold_towards(tow, 0, kCodeAmbiguity));
    const double receiver_clock =
        positive_remainder(sat.obs[kC1] * kSecondsPerCodeUnit - arrival - past_tenth, kCodeAmbiguity);
    // For example, an arrival of 0.080 s is 0.005 s after the common one, so a drift of 100 cycles
    // a second takes off half a wavelength.
    pr = range + receiver_clock * K::c + atmosphere.code_l1 - drift * K::lambda1 * (arrival - kCommonArrival);
}

void CSatMeasurement::ComputeAll(PerSatellite<CSatMeasurement>& records, double t, const CRawObsSet& epoch,
                                 const PerSatellite<CSatPosition>& positions, const PerSatellite<CSatAzEl>& directions,
                                 const PerSatellite<CSatAtmosphere>& atmosphere, CSet set) {
    for (const int i : set) records[i].Update(t, epoch.sats[i], positions[i], directions[i].range, atmosphere[i]);
    // A zero count makes a returning satellite start without drift.
    for (const int i : ~set) records[i].count = 0;
}

}  // namespace converter
