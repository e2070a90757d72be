#include "converter/passes/epoch_measurements.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "converter/orbit/fold.h"
#include "converter/orbit/gps_constants.h"

namespace converter {
namespace {

using K = CGpsConstants;

/// A Doppler derived over a longer span than this, in seconds, is no Doppler at the epoch, and is taken from the
/// orbit instead. The receivers' longest interval is 600 s, and over the interval the mean rate of the phase has
/// always stood for the Doppler: this acts only after a pause, or on epochs logged further apart than a receiver can.
constexpr double kLongestDopplerSpan = 900;
/// Over a longer span than this, in seconds, an orbit reaches too far from its reference time to tell the rate of the
/// receiver's clock, and the receiver may have been switched off.
constexpr double kLongestClockSpan = 7200;
/// Half the span over which the rate of a satellite's range is taken from its orbit, in seconds.
constexpr double kRateStep = 0.5;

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

/// A satellite's orbit as a receiver at a known place sees it.
struct Orbit {
    /// The range less the satellite's clock at `t` (continuous GPS seconds), in metres: it grows as the phase does.
    double apparent_range(double t) const {
        CSatPosition position;
        position.Compute(t, ephemeris);
        CSatAzEl direction;
        direction.Compute(receiver, position);
        return direction.range - position.clock * K::c;
    }

    /// Of the apparent range at `t`, in m/s.
    double rate(double t) const {
        return (apparent_range(t + kRateStep) - apparent_range(t - kRateStep)) / (2 * kRateStep);
    }

    const CSvEphemeris& ephemeris;
    const CGeoPosition& receiver;
};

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

void MeasurementBuilder::learn_clock_rate(const CConversionData& data, const CPositionSolver& solver) {
    std::vector<double> rates;  // Hz
    for (const int i : solver.used) {
        const CRawObsSat& raw = data.current.sats[i];
        if (raw.doppler_span == 0 || std::abs(raw.doppler_span) > kLongestClockSpan) continue;
        const Orbit orbit{data.ephemerides[i], solver.position};
        const double mean_range_rate =
            (orbit.apparent_range(solver.time) - orbit.apparent_range(solver.time - raw.doppler_span)) /
            raw.doppler_span;
        rates.push_back(raw.obs[kD1] * kHertzPerDopplerUnit - mean_range_rate / K::lambda1);
    }
    if (rates.empty()) return;
    // The median, which a satellite whose phase slipped does not move.
    const auto middle = rates.begin() + static_cast<std::ptrdiff_t>(rates.size() / 2);
    std::nth_element(rates.begin(), middle, rates.end());
    clock_rate_ = *middle;
}

void MeasurementBuilder::BuildEpochMeasurements(const CConversionData& data, const CPositionSolver& solver,
                                                CRinexEpoch& epoch) {
    learn_clock_rate(data, solver);
    epoch.time = data.current.time;
    epoch.clock_offset = 0;
    epoch.obs_mask = data.settings.obs_mask;
    epoch.sats = {};

    for (const int i : solver.used) {
        CRawObsSat raw = data.current.sats[i];
        if (std::abs(raw.doppler_span) > kLongestDopplerSpan) {
            const double range_rate = Orbit{data.ephemerides[i], solver.position}.rate(solver.time);
            raw.obs[kD1] = (range_rate / K::lambda1 + clock_rate_) / kHertzPerDopplerUnit;
        }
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
