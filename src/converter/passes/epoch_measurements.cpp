#include "converter/passes/epoch_measurements.h"

#include <algorithm>
#include <cmath>

#include "converter/orbit/fold.h"
#include "converter/orbit/gps_constants.h"

namespace converter {
namespace {

using K = CGpsConstants;

constexpr std::uint8_t kLliLossOfLock = 1;
constexpr std::uint8_t kLliAntiSpoofing = 4;

struct Frequency {
    Observable phase;
    Observable doppler;
    Observable guide;  ///< the code that shows where the phase's counter has wrapped
    double wavelength;
};

constexpr Frequency kFirst{kL1, kD1, kC1, K::lambda1_b};
constexpr Frequency kSecond{kL2, kD2, kP2, K::lambda2};

bool lock_counter_moved(std::uint8_t now, std::uint8_t before) {
    return ((now ^ before) & kLockCounterBits) != 0;
}

}  // namespace

std::uint8_t SignalStrengthFromSnr(std::uint8_t snr) {
    constexpr int kKnee = 33;
    const int strength = snr <= kKnee ? snr - 28 : static_cast<int>(5 + 5 * (1 - std::exp((kKnee - snr) / 11.5)));
    return static_cast<std::uint8_t>(std::clamp(strength, 1, 9));
}

double MeasurementBuilder::PhaseArc::follow(double phase, double code_cycles, double doppler, bool begins) {
    if (begins) removed_cycles_ = std::trunc(phase) + (doppler < 0 ? 1 : 0);
    phase -= removed_cycles_;
    if (!begins) phase = fold_towards(phase, last_phase_ + (code_cycles - last_code_cycles_), kPhaseAmbiguity);
    last_code_cycles_ = code_cycles;
    return last_phase_ = phase;
}

bool MeasurementBuilder::PhaseArc::can_follow(double code_cycles) const {
    return std::abs(code_cycles - last_code_cycles_) < kCodeAmbiguity * K::f1;
}

/// Builds the entry of one satellite. The receiver measured it one travel time after the epoch, so each value is
/// taken back by that time along its Doppler.
class MeasurementBuilder::Satellite {
public:
    Satellite(const CRawObsSat& raw, double range, double clock, CRinexSatObs& entry)
        : raw_(raw), range_(range), clock_(clock), entry_(entry), travel_time_(travel_time(kC1)) {}

    void add_l1(PhaseArc& arc, bool lock_lost) {
        entry_.has_l1 = true;
        entry_.mask = kSingleFrequency;
        entry_.ssi.fill(SignalStrengthFromSnr(raw_.snr));
        add_code(kC1, kFirst, 0);
        add_carrier(kFirst, arc, lock_lost);
    }

    void add_l2(PhaseArc& arc, bool lock_lost) {
        entry_.has_l2 = true;
        entry_.mask = kDualFrequency;
        const std::uint8_t lli = (raw_.status & kStatusAntiSpoofing) != 0 ? kLliAntiSpoofing : 0;
        add_code(kP1, kFirst, lli);
        add_code(kP2, kSecond, lli);
        add_carrier(kSecond, arc, lock_lost);
    }

private:
    double travel_time(Observable code) const {
        return fold_towards(raw_.obs[code] * kSecondsPerCodeUnit - clock_, range_ / K::c, kCodeAmbiguity);
    }

    double doppler(const Frequency& frequency) const { return raw_.obs[frequency.doppler] * kHertzPerDopplerUnit; }

    void add_code(Observable code, const Frequency& frequency, std::uint8_t lli) {
        entry_.obs[code] = travel_time(code) * K::c - travel_time_ * doppler(frequency) * frequency.wavelength;
        entry_.lli[code] = lli;
    }

    void add_carrier(const Frequency& frequency, PhaseArc& arc, bool lock_lost) {
        const double rate = doppler(frequency);
        const double phase = raw_.obs[frequency.phase] * kCyclesPerPhaseUnit - clock_ * K::c / frequency.wavelength -
                             travel_time_ * rate;
        const double code_cycles = entry_.obs[frequency.guide] / frequency.wavelength;
        lock_lost = lock_lost || !arc.can_follow(code_cycles);
        entry_.obs[frequency.phase] = arc.follow(phase, code_cycles, rate, lock_lost);
        entry_.lli[frequency.phase] = lock_lost ? kLliLossOfLock : 0;
        entry_.obs[frequency.doppler] = rate;
    }

    const CRawObsSat& raw_;
    double range_;
    double clock_;
    CRinexSatObs& entry_;
    double travel_time_;  ///< by the C/A code
};

void MeasurementBuilder::BuildEpochMeasurements(const CConversionData& data, const CPositionSolver& solver,
                                                CRinexEpoch& epoch) {
    epoch.time = data.current.time;
    epoch.clock_offset = 0;
    epoch.obs_mask = data.settings.obs_mask;
    epoch.sats = {};

    for (const int i : solver.used) {
        const CRawObsSat& raw = data.current.sats[i];
        const CRawObsSat& before = data.previous.sats[i];
        Track& track = tracks_[i];
        Satellite satellite(raw, solver.azel[i].range, solver.clock, epoch.sats[i]);

        const bool l1_slipped = has_all(raw.mask, kHasL1Lock) && lock_counter_moved(raw.l1_lock, before.l1_lock);
        satellite.add_l1(track.l1, epoch.restart || !track.had_l1 || l1_slipped);
        if (!has_all(raw.mask, kDualFrequency)) continue;
        // The L2 lock counter vouches for the phase under this one status alone.
        const bool l2_slipped = raw.status != kStatusAntiSpoofing || lock_counter_moved(raw.l2_lock, before.l2_lock);
        satellite.add_l2(track.l2, epoch.restart || !track.had_l2 || l2_slipped);
    }

    for (int i = 0; i < kSatellites; ++i) {
        tracks_[i].had_l1 = epoch.sats[i].has_l1;
        tracks_[i].had_l2 = epoch.sats[i].has_l2;
    }
}

}  // namespace converter
