#include "decoder/formats/varnel/text_reduction.h"

#include <cmath>
#include <utility>

#include "decoder/gps/constants.h"
#include "decoder/gps/ephemeris_table.h"

namespace decoder::varnel {
namespace {

/// Over a longer span the range rate changes by tens of m/s, and after hours the carrier, which counts modulo
/// kCarrierModulus, cannot even give its mean: a pause leaves the rate unknown.
constexpr double kLongestRateSpan = 300;  // s

}  // namespace

double EpochReduction::next_range_rate(const Measurement& measurement, double time) {
    const std::optional<Phase> before =
        std::exchange(previous_[measurement.satellite - 1], Phase{time, measurement.carrier});
    if (!before || before->time == time || measurement.lost_lock) return 0;
    if (std::abs(time - before->time) > kLongestRateSpan) return 0;
    const double cycles = std::remainder(measurement.carrier - before->cycles, kCarrierModulus);
    return cycles * kL1Wavelength / (time - before->time);
}

bool EpochReduction::reduce(std::span<const Measurement> measurements, obs::ObsRecord& epoch,
                            obs::OBSERVATION_HEADER& header) {
    epoch.slots.clear();
    range_rates_.clear();
    for (const Measurement& measurement : measurements) {
        if (!obs::is_satellite(measurement.satellite)) continue;
        const double rate = next_range_rate(measurement, epoch.time);
        if (measurement.is_unusable || !ephemeris_table.find(measurement.satellite, {header.gps_week, epoch.time}))
            continue;
        obs::ObsSlot& slot = epoch.add(measurement.satellite);
        slot.code[0] = measurement.range;
        slot.carrier[0] = measurement.carrier;
        slot.snr[0] = measurement.signal;
        slot.flags[0] = measurement.lost_lock ? obs::kNoPhase : 0;
        range_rates_.push_back(rate);
    }
    if (!fix_.from_epoch(epoch, header)) return false;

    const double first_range = epoch.slots.front().code[0];
    for (std::size_t i = 0; i < epoch.slots.size(); ++i) {
        obs::ObsSlot& slot = epoch.slots[i];
        const double shift = range_rates_[i] / kSpeedOfLight * (slot.code[0] - first_range);
        slot.code[0] += shift - fix_.clock();
        slot.carrier[0] -= (shift + fix_.clock()) / kL1Wavelength;
        if (range_rates_[i] == 0) slot.flags[0] = obs::kNoPhase;
    }
    epoch.time += epoch.slots.front().code[0] / kSpeedOfLight;
    return true;
}

}  // namespace decoder::varnel
