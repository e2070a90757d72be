/*
 * Rebuilds pseudorange, carrier phase and Doppler of a satellite from raw tracking values.
 * parse_satellite7 reads the fields and refuses the body if a double is wild; measure then turns
 * them into a slot. The fraction of a phase comes from the current record, while its whole cycles
 * are carried on by the change of the integrated carrier since the call before. A ChannelState
 * therefore belongs to one satellite, takes its records in order of time, and needs its clock set
 * beforehand. L1 is counted before L2, which may fall back on the L1 change.
 */
#include "decoder/formats/trimble/channel_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "decoder/gps/constants.h"
#include "io/byte_reader.h"
#include "io/narrow.h"

namespace decoder::trimble {
namespace {

constexpr double kDopplerOffset = 4092000;  // Hz
constexpr int kHighestLevel = 28;
/// Of a body with a whole L2 part.
constexpr std::size_t kDualFrequencySize = 118;
constexpr double kL2HalfWavelength = kL2Wavelength / 2;
// L2 has 60/77 of the L1 frequency, so 77 cycles on L1 are 60 on L2, or 120 half cycles.
constexpr double kL2HalfCyclesPerL1Cycle = 120.0 / 77.0;
/// When the L2 count misses a whole number by more than this, L1 carries it on.
constexpr double kL2FitLimit = 0.2;

/// Reads doubles at their offsets and notes whether all of them can be measurements.
class ValueReader {
public:
    explicit ValueReader(io::Bytes body) : in_(body) {}

    double at(std::size_t offset) {
        constexpr double kWild = 1e12;
        const auto value = in_.at(offset).le<double>();
        // A NaN fails this comparison too, and one bad value marks the whole body.
        tame_ = tame_ && std::abs(value) < kWild;
        return value;
    }
    std::uint8_t byte_at(std::size_t offset) { return in_.at(offset).byte(); }
    bool ok() const { return in_.ok() && tame_; }

private:
    io::ByteReader in_;
    bool tame_ = true;
};

/// The integrated carrier in units of `wavelength`, at the instant to which the range refers.
double integrated_count(const RawCarrier& carrier, double wavelength, double range_fraction_m) {
    return carrier.integrated_m / wavelength - range_fraction_m * carrier.doppler_hz / kSpeedOfLight;
}

}  // namespace

std::optional<Satellite7> parse_satellite7(io::Bytes body) {
    ValueReader in(body);
    Satellite7 s;
    s.coarse_range_m = in.at(8);
    s.coarse_range_m += in.at(16);
    s.l1 = {in.at(24), in.at(32), in.at(40), in.at(64) - kDopplerOffset};
    s.time = in.at(48) / 1000;
    s.range_fraction_m = in.at(56);
    s.l1_level = in.byte_at(73);
    s.l2_snr = in.byte_at(74);
    s.l1_half_cycle = (in.byte_at(75) & 0x80) != 0;
    s.prn = in.byte_at(77);
    // The last of these doubles ends at 110 + 8 = 118, the size asked for.
    if (body.size() >= kDualFrequencySize) s.l2 = {in.at(102), in.at(78), in.at(110), in.at(86) - kDopplerOffset};
    return in.ok() ? std::optional{s} : std::nullopt;
}

// The exchange stores the new count and gives the old one: 50 followed by 3 is flagged, 3 followed
// by 4 is not.
std::uint8_t ChannelState::Count::take_lock(double lock_count) {
    return lock_count < std::exchange(lock, lock_count) ? obs::kLossOfLock : 0;
}

double ChannelState::pseudorange(const Satellite7& raw) const {
    const double dt = raw.time - clock.toc;
    const double clock_offset = clock.af1 * dt + clock.af0 + clock.af2 * dt * dt;
    const double travel_time = (raw.coarse_range_m - raw.range_fraction_m) / kSpeedOfLight - clock_offset;
    // The coarse range only has to settle the whole milliseconds, about 299,792 m each, so it may
    // be wrong by almost half of one. A travel time of 70.3 ms counts as 70, and the precise
    // fraction is added to that.
    return std::round(1000 * travel_time) * kSpeedOfLight / 1000 +
           (raw.l1.doppler_hz / kL1Frequency + 1) * raw.range_fraction_m;
}

double ChannelState::count_l1(const Satellite7& raw) {
    const double phase = 1 - raw.l1.fraction_m / kL1Wavelength - (raw.l1_half_cycle ? 0.5 : 0);
    const double integrated = integrated_count(raw.l1, kL1Wavelength, raw.range_fraction_m);
    const double change = integrated - std::exchange(l1_.integrated, integrated);
    // Takes the value nearest to the predicted count that has the measured fraction. From 100.30
    // with a change of 5.08 and a phase of 0.40, round(104.98) + 0.40 gives 105.40, so small
    // errors of the integrated carrier do not add up.
    l1_.cycles = std::round(l1_.cycles + change - phase) + phase;
    return change;
}

void ChannelState::count_l2(const RawCarrier& carrier, double range_fraction_m, double l1_change) {
    const double phase = 1 - carrier.fraction_m / kL2HalfWavelength;
    const double integrated = integrated_count(carrier, kL2HalfWavelength, range_fraction_m);
    // The new integrated value is stored even when the L1 change replaces it below, so that the
    // next difference starts from this record.
    double whole = l2_.cycles + (integrated - std::exchange(l2_.integrated, integrated)) - phase;
    if (std::abs(whole - std::round(whole)) > kL2FitLimit) {
        whole = l2_.cycles + l1_change * kL2HalfCyclesPerL1Cycle - phase;
    }
    l2_.cycles = std::round(whole) + phase;
}

obs::ObsSlot ChannelState::measure(const Satellite7& raw) {
    obs::ObsSlot slot;
    slot.satellite = static_cast<std::uint8_t>(raw.prn);
    slot.code[0] = pseudorange(raw);

    const double l1_change = count_l1(raw);
    slot.carrier[0] = -l1_.cycles;
    slot.doppler[0] = io::to_float(-raw.l1.doppler_hz);
    // The cap keeps the result within a byte: 28 and above give 255, 14 gives 127.
    slot.snr[0] = static_cast<std::uint8_t>(std::min(raw.l1_level, kHighestLevel) * 255 / kHighestLevel);
    slot.flags[0] = l1_.take_lock(raw.l1.lock_count);

    if (raw.l2) {
        count_l2(*raw.l2, raw.range_fraction_m, l1_change);
        slot.carrier[1] = -l2_.cycles / 2;
        slot.doppler[1] = io::to_float(-raw.l2->doppler_hz);
        slot.snr[1] = raw.l2_snr;
        slot.flags[1] = l2_.take_lock(raw.l2->lock_count);
    }
    return slot;
}

}  // namespace decoder::trimble
