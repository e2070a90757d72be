/*
 * Decodes the observation messages into one epoch record and a head with the time. parse_epoch()
 * picks the layout by message number, and the layout's parser walks the body and fills the slots,
 * one for each satellite, with index 0 for the first frequency and 1 for the second. Two layouts
 * share the packed 20-byte observation but treat order, phase and errors differently. Slots are
 * added while reading, so a parser that ends with nothing may leave some in the epoch, and the
 * caller must go by the result.
 */
#include "decoder/formats/novatel/epoch_messages.h"

#include <algorithm>
#include <cmath>

#include "decoder/formats/novatel/logs.h"
#include "decoder/formats/novatel/messages.h"
#include "decoder/gps/constants.h"
#include "decoder/toolkit/block_fields.h"
#include "io/narrow.h"

namespace decoder::novatel {
namespace {

// The bytes that read_packed() consumes: four words, one skipped byte and three bytes of tracking
// status.
constexpr std::size_t kPackedSize = 20;

int frequency_of(std::uint32_t tracking) {
    // Bit 20 of the tracking status: 0 selects the first frequency, 1 the second.
    return static_cast<int>(tracking >> 20 & 1);
}

/// Consecutive observations of one satellite share a slot.
void add_channel(int satellite, const ChannelObservation& observation, obs::ObsRecord& epoch, EpochHead& head) {
    // Only the last slot is compared, so satellites 13, 13, 5, 13 make three slots, the last a
    // second one for 13.
    const bool is_same = !epoch.slots.empty() && epoch.slots.back().satellite == satellite;
    const int frequency = frequency_of(observation.tracking);
    store_channel(observation, frequency, is_same ? epoch.slots.back() : epoch.add(satellite));
    if (frequency == 1) head.has_second_frequency = true;
}

/// The phase of a compressed observation wraps at 2^23 cycles; the code tells how often it has.
double unwrap_phase(double phase_cycles, double code_m, int frequency) {
    constexpr double kWrap = 1 << 23;
    const double wavelength = frequency == 0 ? kL1Wavelength : kL2Wavelength;
    // The phase runs opposite to the code, hence the minus. At 20000000 m on L1 about -105100710
    // cycles are expected; a phase of -4437000 is 12 wraps short and becomes -105100296. Rounding
    // finds the right wrap while the code is within half a wrap, about 798 km on L1.
    return phase_cycles + kWrap * std::round((-code_m / wavelength - phase_cycles) / kWrap);
}

struct PackedObservation {
    int satellite = 0;
    ChannelObservation channel;
};

PackedObservation read_packed(io::ByteReader& in) {
    const auto signal_word = in.le<std::uint32_t>();  // satellite, signal strength, lock time
    const auto phase = in.le<std::int32_t>();
    const auto doppler_word = in.le<std::uint32_t>();  // its low four bits are the code's highest
    const auto code_word = in.le<std::uint32_t>();
    in.skip(1);  // standard deviations
    // The tracking status has three bytes, read as a low half and a high byte. The reads are
    // separate statements because their order is the order in the message.
    const std::uint32_t tracking_low = in.le<std::uint16_t>();
    const std::uint32_t tracking_high = in.byte();

    PackedObservation packed;
    packed.satellite = static_cast<int>(signal_word & 0x3F);
    ChannelObservation& o = packed.channel;
    o.tracking = tracking_high << 16 | tracking_low;
    // Five bits hold 0 to 31, which gives 20 to 51.
    o.signal = (signal_word >> 6 & 0x1F) + 20;
    // The upper 28 bits are a signed count of 1/256 Hz.
    o.doppler_hz = static_cast<float>(static_cast<double>(io::sign_extend(doppler_word >> 4, 28)) / 256);
    // The code has 36 signed bits in steps of 1/128 m: with the four high bits 0, a low word of
    // 2560000000 is 20000000 m. The widening comes before the shift, since shifting a 32-bit value
    // by 32 is undefined. Above bit 35 the joined value still holds Doppler bits, so the width
    // passed to sign_extend() must stay 36.
    o.code_m = static_cast<double>(io::sign_extend(std::uint64_t{doppler_word} << 32 | code_word, 36)) / 128;
    o.phase_cycles = unwrap_phase(phase / 256.0, o.code_m, frequency_of(o.tracking));
    return packed;
}

std::optional<EpochHead> parse_range(io::ByteReader in, obs::ObsRecord& epoch) {
    const EpochHead head{read_week_and_seconds(in)};
    const int count = in.byte();
    const std::uint8_t self_test = in.at(16).byte();
    const std::uint8_t status = in.byte();
    // One of the two values is enough to keep the epoch; it is dropped only when both differ.
    if (self_test != 0xF7 && status != 0x40) return std::nullopt;
    in.skip(2);
    for (int i = 0; i < count; ++i) {
        // A reader for each 80-byte item lets the offsets below count from the item's start, and
        // the outer reader moves on by whole items whatever is read inside.
        io::ByteReader item(in.bytes(80));
        RangeObservation o;
        o.satellite = item.le<std::int32_t>();
        o.code_m = item.le<double>();
        o.phase_cycles = item.at(20).le<double>();
        o.doppler_hz = item.at(36).le<double>();
        o.carrier_to_noise = item.at(60).le<double>();
        add_observation(o, epoch);
    }
    return in.ok() ? std::optional{head} : std::nullopt;
}

std::optional<EpochHead> parse_channel_range(io::ByteReader in, obs::ObsRecord& epoch) {
    EpochHead head{read_week_and_seconds(in)};
    const auto count = in.le<std::uint32_t>();
    in.skip(4);  // receiver status
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto satellite = in.le<std::int32_t>();
        ChannelObservation o;
        o.code_m = in.le<double>();
        in.skip(4);  // its standard deviation
        o.phase_cycles = in.le<double>();
        in.skip(4);  // its standard deviation
        o.doppler_hz = in.le<float>();
        o.signal = in.le<float>();
        in.skip(4);  // lock time
        o.tracking = in.le<std::uint32_t>();
        // This test comes after all fields are read, so that the reader stands at the next
        // observation, and before is_prn(), so that such a satellite is passed over. Another
        // number that is no PRN drops the whole epoch.
        if (is_sbas(satellite)) continue;
        if (!is_prn(satellite)) return std::nullopt;
        add_channel(satellite, o, epoch, head);
    }
    return in.ok() ? std::optional{head} : std::nullopt;
}

std::optional<EpochHead> parse_compressed_range(io::ByteReader in, obs::ObsRecord& epoch) {
    // The count stands before the time here, unlike in the uncompressed layouts.
    const int count = in.le<std::uint16_t>();
    EpochHead head{read_week_and_ticks(in, kHundredths)};
    in.skip(4);  // receiver status
    for (int i = 0; i < count; ++i) {
        const PackedObservation packed = read_packed(in);
        // Six bits can give 0 to 63, so a number outside the PRN range is possible and drops the
        // epoch.
        if (!is_prn(packed.satellite)) return std::nullopt;
        add_channel(packed.satellite, packed.channel, epoch, head);
    }
    return in.ok() ? std::optional{head} : std::nullopt;
}

/// The layout of the compressed range under other rules: the observations come in any order, the phase is kept
/// whatever its status, and the Doppler is in whole hertz.
std::optional<EpochHead> parse_compressed_epoch(io::ByteReader in, obs::ObsRecord& epoch) {
    constexpr int kMostObservations = 63;
    constexpr std::uint32_t kPhaseLocked = 1U << 9;
    const int count = in.le<std::uint16_t>();
    EpochHead head{read_week_and_ticks(in, kHundredths)};
    in.skip(4);
    if (!in.ok() || count > kMostObservations) return std::nullopt;
    // A message cut short keeps the whole observations it has, because the loop stops when fewer
    // than 20 bytes are left and the head is returned regardless.
    for (int i = 0; i < count && in.remaining() >= kPackedSize; ++i) {
        const PackedObservation packed = read_packed(in);
        const ChannelObservation& o = packed.channel;
        // Searches all slots, since the two frequencies of a satellite need not be neighbours. A
        // repeat of the same satellite and frequency overwrites the earlier values.
        const auto found = std::find_if(epoch.slots.begin(), epoch.slots.end(),
                                        [&](const obs::ObsSlot& slot) { return slot.satellite == packed.satellite; });
        obs::ObsSlot& slot = found != epoch.slots.end() ? *found : epoch.add(packed.satellite);
        const int frequency = frequency_of(o.tracking);
        slot.code[frequency] = o.code_m;
        slot.carrier[frequency] = -o.phase_cycles;
        // Cuts toward zero, so -1234.7 becomes -1234.
        slot.doppler[frequency] = std::trunc(o.doppler_hz);
        slot.snr[frequency] = io::saturate<std::uint8_t>(o.signal);
        // Without lock the carrier stays in the slot, and only the flag tells that it is not to be
        // relied on.
        slot.flags[frequency] = (o.tracking & kPhaseLocked) != 0 ? 0 : obs::kNoPhase;
        if (frequency == 1) head.has_second_frequency = true;
    }
    return head;
}

std::optional<EpochHead> parse_single_epoch(io::ByteReader in, double ticks_per_second, obs::ObsRecord& epoch) {
    const EpochHead head{read_week_and_ticks(in, ticks_per_second)};
    const int count = in.byte();
    for (int i = 0; i < count; ++i) {
        // An item is 33 bytes: satellite, code, carrier, Doppler and signal fill the first 25, and
        // the flags are at byte 29. Carrier and Doppler change sign on the way into the slot.
        io::ByteReader item(in.bytes(33));
        obs::ObsSlot& slot = epoch.add(item.byte());
        slot.code[0] = item.le<double>();
        slot.carrier[0] = -item.le<double>();
        slot.doppler[0] = -item.le<float>();
        slot.snr[0] = io::saturate<std::uint8_t>(item.le<float>());
        slot.flags[0] = item.at(29).byte();
    }
    return in.ok() ? std::optional{head} : std::nullopt;
}

std::optional<EpochHead> parse_dual_epoch(io::ByteReader in, obs::ObsRecord& epoch) {
    constexpr std::uint8_t kBothFrequencies = 2;
    const int count = in.byte();
    EpochHead head{read_week_and_ticks(in, kThousandths)};
    in.skip(8);
    for (int i = 0; i < count; ++i) {
        io::ByteReader item(in.bytes(95));
        obs::ObsSlot& slot = epoch.add(item.byte());
        slot.flags[0] = item.at(49).byte();
        // Byte 94 decides whether the second set of values is read; otherwise index 1 of the slot
        // is left as it was.
        const bool is_dual = item.at(94).byte() == kBothFrequencies;
        for (std::size_t f = 0; f < (is_dual ? 2 : 1); ++f) {
            // The values of the two frequencies lie 8 bytes apart, even the 4-byte floats: code at
            // 1 and 9, carrier at 17 and 25, Doppler at 33 and 41, signal at 78 and 86.
            slot.code[f] = item.at(1 + 8 * f).le<double>();
            slot.carrier[f] = -item.at(17 + 8 * f).le<double>();
            slot.doppler[f] = -item.at(33 + 8 * f).le<float>();
            slot.snr[f] = io::saturate<std::uint8_t>(item.at(78 + 8 * f).le<float>());
        }
        if (is_dual) head.has_second_frequency = true;
    }
    return in.ok() ? std::optional{head} : std::nullopt;
}

}  // namespace

std::optional<EpochHead> parse_epoch(std::uint32_t number, io::Bytes body, obs::ObsRecord& epoch) {
    // The parsers take the reader by value, so each starts at the beginning of the body.
    const io::ByteReader in(body);
    switch (number) {
        case kRange: return parse_range(in, epoch);
        case kChannelRange: return parse_channel_range(in, epoch);
        case kCompressedRange: return parse_compressed_range(in, epoch);
        case kCompressedEpoch: return parse_compressed_epoch(in, epoch);
        case kEpochInHundredths: return parse_single_epoch(in, kHundredths, epoch);
        case kEpochInThousandths: return parse_single_epoch(in, kThousandths, epoch);
        case kDualEpoch: return parse_dual_epoch(in, epoch);
        // Numbers of messages that hold no epoch end here and leave the record untouched.
        default: return std::nullopt;
    }
}

}  // namespace decoder::novatel
