/*
 * Converts parsed epochs into the observation and navigation records of a ".obs" file.
 * Observables::convert walks the satellites, and fill turns each block into range, phase, signal
 * strength, flags and Doppler as far as the record's layout has room for them. The state kept
 * between epochs is the count of whole seconds in GLONASS ranges: the first suitable range sets it
 * and it then applies to the ranges that follow, so one object must serve a single recording from
 * start to end.
 */
#include "decoder/formats/ashtech/observables.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "decoder/gps/constants.h"
#include "io/narrow.h"

namespace decoder::ashtech {
namespace {

// The warning bits of a block.
constexpr std::uint8_t kSignKnown = 0x02;
constexpr std::uint8_t kPhaseDoubtful = 0x08;
constexpr std::uint8_t kLockLost = 0x80;
// Every bit except 0x01 and kSignKnown, so it includes kPhaseDoubtful and kLockLost.
constexpr std::uint8_t kAnyTrouble = 0xFC;

// The quality values of a measured signal.
constexpr int kFirstGoodQuality = 22;
constexpr int kFullQuality = 24;
constexpr int kLastGoodQuality = 25;

constexpr double kDopplerUnit = 1e-4;         // Hz
constexpr double kGlonassPhaseModulus = 2e8;  // cycles
/// A range of more light-seconds is damaged, and must not set the count for all that follow.
constexpr double kMaxLeapSeconds = 127;

using SignalTable = std::array<std::uint8_t, 256>;

/// The signal strength in dB for each level, from the power of level 1.
SignalTable signal_table(double unit_power) {
    SignalTable table{};
    for (std::size_t level = 1; level < table.size(); ++level) {
        const double power = static_cast<double>(level * level) * unit_power;
        // Level 0 is left out of the loop because its logarithm is not finite; it stays at 0 dB.
        // For a unit power of 5.638, level 10 gives 10 * log10(563.8) = 27.51, then 28.01 with the
        // half added, and 29 after rounding up.
        table[level] = io::saturate<std::uint8_t>(std::ceil(10 * std::log10(power) + 0.5));
    }
    return table;
}

std::uint8_t signal_strength(int block, std::uint8_t level) {
    static const SignalTable first = signal_table(std::numbers::pi * 0.92 * 1e6 * 100 / 5.12656e7);
    // The smaller unit power makes the same level read almost 9 dB lower than in the first block.
    static const SignalTable later = signal_table(std::numbers::pi * 9.21 * 1e6 * 100 / 3891364208.64);
    return block == 0 ? first[level] : later[level];
}

}  // namespace

void set_observables(obs::OBSERVATION_HEADER& header, ObservationMode mode) {
    using obs::OBS_CA, obs::OBS_P1, obs::OBS_P2;
    // The types must be listed in the order of the receiver's blocks, because fill uses one index
    // for the block and for its place in the slot.
    const auto all_kinds = [&](std::initializer_list<obs::ObservableType> types) {
        header.set_observables(types, types, types);
    };
    switch (mode) {
        case ObservationMode::kL1: return all_kinds({OBS_CA});
        case ObservationMode::kL1AndCodelessL2:
            header.l2_squared = ~0;
            return header.set_observables({OBS_CA}, {OBS_CA, OBS_P2}, {OBS_CA});
        case ObservationMode::kCaP1P2: return all_kinds({OBS_CA, OBS_P1, OBS_P2});
        case ObservationMode::kCodeOnly: return header.set_observables({OBS_CA}, {}, {});
        case ObservationMode::kCaP1: return all_kinds({OBS_CA, OBS_P1});
        case ObservationMode::kCaP2: return all_kinds({OBS_CA, OBS_P2});
    }
}

bool is_clean(const Epoch& epoch) {
    // Stricter than kAnyTrouble, as bit 0x01 counts too. An epoch without satellites is clean.
    return std::all_of(epoch.satellites.begin(), epoch.satellites.end(),
                       [](const Satellite& satellite) { return (satellite.blocks[0].warning & ~kSignKnown) == 0; });
}

obs::NavRecord navigation_solution(const Epoch& epoch) {
    obs::NavRecord solution;
    solution.ref_time = epoch.time;
    solution.xyz = epoch.position;
    solution.recv_clock_error = io::to_float(epoch.clock_offset_m / kSpeedOfLight);
    // The receiver gives only the PDOP, which is shared out as 2 to 1.
    solution.vdop = io::saturate<std::int16_t>(epoch.pdop / std::sqrt(5.0));
    // HDOP is twice VDOP, and sqrt(1 + 4) explains the divisor above: a PDOP of 224 hundredths
    // gives a VDOP of 100 and an HDOP of 200.
    solution.hdop = io::saturate<std::int16_t>(solution.vdop * 2.0);
    return solution;
}

void Observables::convert(const Epoch& epoch, obs::ObsRecord& record) {
    record.time = epoch.time;
    record.site = epoch.site;
    record.slots.clear();
    for (const Satellite& satellite : epoch.satellites) {
        // The layout is read and not set here, so the caller must have prepared it before the
        // first epoch.
        if (obs::is_satellite(satellite.number)) fill(satellite, record.layout, record.add(satellite.number));
    }
}

void Observables::fill(const Satellite& satellite, const obs::SlotLayout& layout, obs::ObsSlot& slot) {
    const bool glonass = receiver_.model == Model::kGpsGlonass && obs::is_glonass(satellite.number);
    if (glonass) slot.channel = channels_[satellite.number];

    for (int b = 0; b < std::min(receiver_.blocks_per_satellite, kMaxBlocks); ++b) {
        const Block& block = satellite.blocks[b];
        // A raw range of 0 means an untracked code and must not be converted, or the smoothing
        // alone would pass for a range.
        if (b < layout.num_code && block.raw_range_s != 0) {
            const double range = block.raw_range_s * kSpeedOfLight - block.smoothing_m;
            slot.code[b] = glonass ? without_leap_seconds(range) : range;
        }
        if (b < layout.num_carrier) {
            // The codeless L2 phase counts half cycles, so 200 of them are 100 cycles.
            const bool half_cycles = b == 1 && receiver_.mode == ObservationMode::kL1AndCodelessL2;
            const double phase = half_cycles ? block.phase_cycles / 2 : block.phase_cycles;
            // The remainder keeps the sign of the phase: 2.5e8 cycles become 5e7, and -2.5e8
            // become -5e7.
            slot.carrier[b] = glonass ? std::fmod(phase, kGlonassPhaseModulus) : phase;
            slot.snr[b] = signal_strength(b, block.signal_level);
            slot.flags[b] = flags(block, layout.num_carrier);
        }
        if (b < layout.num_doppler) slot.doppler[b] = static_cast<float>(block.doppler * kDopplerUnit);
    }
}

double Observables::without_leap_seconds(double range_m) {
    // Range over one light-second cannot be mere distance to a satellite. One of 10.07
    // light-seconds sets the count to ceil(10.07) - 1 = 10 and leaves 0.07. One of 130.07 exceeds
    // the limit, so the count stays 0 and a later range can still set it.
    if (glonass_seconds_ == 0 && std::abs(range_m) > kSpeedOfLight) {
        const double seconds = std::ceil(std::abs(range_m) / kSpeedOfLight) - 1;
        if (seconds <= kMaxLeapSeconds) glonass_seconds_ = static_cast<int>(std::copysign(seconds, range_m));
    }
    return range_m - glonass_seconds_ * kSpeedOfLight;
}

std::uint8_t Observables::flags(const Block& block, int carriers) const {
    // A quality of kFullQuality vouches for the sign even when the warning bit is not set.
    const bool sign_unknown = (block.warning & kSignKnown) == 0 && block.quality != kFullQuality;
    const bool fails_single_carrier_check =
        carriers == 1 && receiver_.reports_quality() && ((block.warning & kAnyTrouble) != 0 || sign_unknown);
    // Codeless recordings are exempt from the quality range, so a value outside 22 to 25 does not
    // discard their phase.
    const bool unmeasured = receiver_.mode != ObservationMode::kL1AndCodelessL2 &&
                            (block.quality < kFirstGoodQuality || block.quality > kLastGoodQuality);
    // This test comes before that for lost lock and overrides it. A warning of 0x82 with quality
    // 24 gives kLossOfLock when there are two carriers, but kNoPhase when there is one and the
    // receiver reports quality, because 0x80 is part of kAnyTrouble.
    if (fails_single_carrier_check || unmeasured || (block.warning & kPhaseDoubtful) != 0) return obs::kNoPhase;
    return (block.warning & kLockLost) != 0 ? obs::kLossOfLock : 0;
}

}  // namespace decoder::ashtech
