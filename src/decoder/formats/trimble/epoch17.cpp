/*
 * Reads epochs that hold their satellites in one body and turns them into observation slots.
 * epoch17_size walks the body by part sizes alone to find where it ends; parse_epoch17 decodes the
 * values and refuses the whole epoch for a bad time or satellite number; add_satellites then drops
 * single satellites with implausible values. Both walks must agree on the layout, in which the
 * marks tell whether an L2 part follows. Signal kinds and squared L2 are noted in the caller's
 * header, where they stay from epoch to epoch.
 */
#include "decoder/formats/trimble/epoch17.h"

#include <cmath>

#include "decoder/gps/constants.h"
#include "decoder/gps/receiver_blocks.h"
#include "io/byte_reader.h"
#include "io/narrow.h"

namespace decoder::trimble {
namespace {

constexpr std::size_t kCountOffset = 16;
// Must equal what parse_satellite takes before the L2 part: 4 single bytes, 4 skipped, 4 doubles
// and 8 skipped make 48.
constexpr std::size_t kL1PartSize = 48;
constexpr std::size_t kL2PartSize = 24;

// A satellite's marks.
constexpr std::uint8_t kL2Present = 0x01;
constexpr std::uint8_t kL1Slip = 0x02;
constexpr std::uint8_t kL2Slip = 0x04;
constexpr std::uint8_t kL2Code = 0x20;

// Its kinds.
constexpr std::uint8_t kL1PCode = 0x01;
constexpr std::uint8_t kL2CrossCorrelated = 0x04;

constexpr double kLatestTime = 900000;  // s

Satellite17 parse_satellite(io::ByteReader& in) {
    Satellite17 s;
    s.prn = in.byte();
    s.marks = in.byte();
    const std::uint8_t kinds = in.byte();
    // The fourth byte tells whether the kinds are valid; without its lowest bit they stay empty
    // and the header is left alone.
    if ((in.byte() & 1) != 0) s.kinds = kinds;
    in.skip(4);  // elevation and azimuth
    s.l1_level = in.le<double>();
    s.l1_code_m = in.le<double>();
    s.l1_cycles = in.le<double>();
    s.l1_doppler_hz = in.le<double>();
    in.skip(8);
    if (s.has_l2()) {
        s.l2_level = in.le<double>();
        s.l2_cycles = in.le<double>();
        s.l2_minus_l1_code_m = in.le<double>();
    }
    return s;
}

bool is_plausible_code(double metres) {
    // Zero and NaN fail as well, so a satellite without an L1 code gets no slot.
    return metres > 10000 && metres < 3e7;
}

bool is_plausible(const obs::ObsSlot& slot, bool has_l2_code) {
    constexpr double kWildPhase = 1e20;
    return is_plausible_code(slot.code[0]) && (!has_l2_code || is_plausible_code(slot.code[1])) &&
           std::abs(slot.carrier[0]) < kWildPhase && std::abs(slot.carrier[1]) < kWildPhase;
}

/// The receiver's phase grows as the range shrinks, and stays near zero until the carrier is locked.
double carrier_of(double cycles) {
    constexpr double kSmallestPhase = 10;
    return std::abs(cycles) < kSmallestPhase ? 0 : -cycles;
}

/// The second observables stay on L2 whatever a satellite says: C/A there would make them pass for L1.
void note_kinds(const Satellite17& s, obs::OBSERVATION_HEADER& header) {
    if (!s.kinds) return;
    const auto set_types = [&header](std::size_t index, obs::ObservableType type) {
        header.code_types[index] = header.carrier_types[index] = header.doppler_types[index] = type;
    };
    // The types hold for the whole header, and nothing here sets them back: one satellite without
    // the P code bit is enough for C/A.
    if ((*s.kinds & kL1PCode) == 0) set_types(0, obs::OBS_CA);
    if ((*s.kinds & kL2CrossCorrelated) != 0) set_types(1, obs::OBS_P1_P2);
}

}  // namespace

bool Satellite17::has_l2() const {
    return (marks & kL2Present) != 0;
}

std::optional<std::size_t> epoch17_size(io::Bytes body) {
    io::ByteReader in(body);
    for (int count = in.at(kCountOffset).byte(); count > 0 && in.ok(); --count) {
        const io::Bytes l1_part = in.bytes(kL1PartSize);
        // The marks may be looked at only after ok(), as a body that ends early need not give 48
        // bytes. Two satellites, one with L2, end at 17 + 48 + 72 = 137.
        if (in.ok() && (l1_part[1] & kL2Present) != 0) in.skip(kL2PartSize);
    }
    return in.ok() ? std::optional{in.position()} : std::nullopt;
}

std::optional<Epoch17> parse_epoch17(io::Bytes body) {
    io::ByteReader in(body);
    Epoch17 epoch;
    epoch.time = in.le<double>() / 1000;
    // Put as a negation so that a NaN is refused too.
    if (!(epoch.time >= 0 && epoch.time <= kLatestTime)) return std::nullopt;

    const std::size_t count = in.at(kCountOffset).byte();
    epoch.satellites.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Satellite17 satellite = parse_satellite(in);
        // Skipped only after it has been read, so that the next satellite starts at the right
        // byte. Another unknown number voids the epoch, since the bytes are then hardly an epoch
        // at all.
        if (is_sbas(satellite.prn)) continue;
        if (!is_prn(satellite.prn)) return std::nullopt;
        epoch.satellites.push_back(satellite);
    }
    if (!in.ok()) return std::nullopt;
    return epoch;
}

void add_satellites(const Epoch17& epoch, obs::ObsRecord& record, obs::OBSERVATION_HEADER& header) {
    for (const Satellite17& s : epoch.satellites) {
        note_kinds(s, header);
        const bool has_l2_code = s.has_l2() && (s.marks & kL2Code) != 0;
        const bool is_squared = s.has_l2() && !has_l2_code;

        obs::ObsSlot& slot = record.add(s.prn);
        slot.code[0] = s.l1_code_m;
        slot.carrier[0] = carrier_of(s.l1_cycles);
        slot.doppler[0] = io::to_float(0 - s.l1_doppler_hz);  // never minus zero
        slot.snr[0] = signal_level_to_snr(s.l1_level);
        if ((s.marks & kL1Slip) != 0) slot.flags[0] = obs::kLossOfLock;
        if (s.has_l2()) {
            if (has_l2_code) slot.code[1] = s.l1_code_m + s.l2_minus_l1_code_m;
            // Without an L2 code the phase counts half cycles. It is halved before the test for a
            // lock, so a squared 15 becomes 7.5 and then 0.
            slot.carrier[1] = carrier_of(is_squared ? s.l2_cycles / 2 : s.l2_cycles);
            slot.snr[1] = signal_level_to_snr(s.l2_level);
            if ((s.marks & kL2Slip) != 0) slot.flags[1] = obs::kLossOfLock;
        }

        // parse_epoch17 has let only GPS numbers through, which keeps the shift in range. It is
        // unsigned because satellite 32 needs the top bit.
        if (is_squared) header.l2_squared |= static_cast<std::int32_t>(1U << (s.prn - 1));
        // Relies on the slot being the last one; the reference to it must not be used afterwards.
        if (!is_plausible(slot, has_l2_code)) record.slots.pop_back();
    }
}

}  // namespace decoder::trimble
