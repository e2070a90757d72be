/*
 * Converts time differences to metres and, once an epoch shows values beyond 1e9, keeps the
 * offsets found there. range() uses the stored milliseconds as the difference it expects, so the
 * result of reduce() on one epoch steers the ranges computed for later ones.
 */
#include "decoder/formats/magnavox/range_offsets.h"

#include <algorithm>
#include <cmath>

#include "decoder/gps/constants.h"
#include "obs/calendar.h"

namespace decoder::magnavox {
namespace {

constexpr double kLargeValue = 1e9;
constexpr double kLightMillisecond = kSpeedOfLight / 1000;  // m
constexpr double kWeekMs = obs::kSecondsPerWeek * 1000;

}  // namespace

double RangeOffsets::range(const SignalTimes& times) const {
    auto milliseconds = static_cast<double>(times.receive_ms - times.transmit_ms);
    const double expected = offsets_ ? offsets_->milliseconds : 0;
    // A receive time of 50 ms and a transmit time of 604799980 ms differ by -604799930 ms, which
    // the remainder turns into 70 ms when 0 is expected. The next line takes this only within
    // about 3335 ms of the expected value, so a clock that is far off keeps its raw difference for
    // reduce() to find.
    const double within_week = std::remainder(milliseconds - expected, kWeekMs);
    if (std::abs(within_week) * kLightMillisecond < kLargeValue) milliseconds = expected + within_week;
    return milliseconds * kLightMillisecond - times.cycles * kL1Wavelength;
}

void RangeOffsets::reduce(obs::ObsRecord& epoch) {
    const auto is_large = [](const obs::ObsSlot& slot) {
        return std::abs(slot.code[0]) > kLargeValue || std::abs(slot.carrier[0]) > kLargeValue;
    };
    // An epoch without slots also returns here, which is why front() below has a slot to read.
    if (std::none_of(epoch.slots.begin(), epoch.slots.end(), is_large)) return;
    if (!offsets_) {
        const double code = epoch.slots.front().code[0];
        offsets_ = {std::trunc(code * 1000 / kSpeedOfLight),
                    std::trunc(code * 1000 / kL1Frequency) * kL1Frequency / 1000};
    }
    // Time and code move by the same milliseconds, and all slots are changed, not just the large
    // ones, so the satellites stay consistent with one another.
    epoch.time -= offsets_->milliseconds / 1000;
    for (obs::ObsSlot& slot : epoch.slots) {
        slot.code[0] -= offsets_->milliseconds * kLightMillisecond;
        slot.carrier[0] -= offsets_->cycles;
    }
}

}  // namespace decoder::magnavox
