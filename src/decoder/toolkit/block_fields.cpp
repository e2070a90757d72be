/*
 * Decodes the field groups that several receiver logs share. The readers take values from a byte
 * reader in stream order and test it once at the end, while the channel functions turn one tracked
 * signal into the observables of a slot and announce the same set of observables in the header.
 */
#include "decoder/toolkit/block_fields.h"

#include <array>

#include "decoder/gps/constants.h"
#include "decoder/gps/subframe.h"
#include "io/narrow.h"

namespace decoder {

GpsEpoch read_week_and_seconds(io::ByteReader& in) {
    const auto week = in.le<std::int32_t>();
    return {week, in.le<double>()};
}

std::optional<BroadcastEphemeris> read_raw_ephemeris(io::ByteReader in) {
    constexpr std::size_t kHandoverWord = 3;  // the offset in the lead
    const auto prn = in.le<std::int32_t>();
    std::array<io::Bytes, 3> leads;
    std::array<io::Bytes, 3> subframes;
    for (std::size_t i = 0; i < subframes.size(); ++i) {
        leads[i] = in.bytes(kSubframeLead);
        subframes[i] = in.bytes(kSubframeSize);
    }
    // One test covers all the reads above, so no subframe is decoded from a body that was too
    // short.
    if (!in.ok() || !is_prn(prn)) return std::nullopt;
    // Only the handover word of the first subframe is used. Where it gives no time, the subframes
    // are decoded without a sending time.
    const std::optional<double> sent = handover_time(leads[0].subspan(kHandoverWord));
    if (!sent) return decode_subframes(prn, subframes[0], subframes[1], subframes[2]);
    return decode_subframes(prn, subframes[0], subframes[1], subframes[2], {sending_week(subframes[0]), *sent});
}

void store_channel(const ChannelObservation& observation, int frequency, obs::ObsSlot& slot) {
    constexpr std::uint32_t kPhaseAndParityLocked = 3U << 9;
    constexpr std::uint32_t kCodeLocked = 1U << 11;
    // Both bits have to be set: with bit 9 alone the masked value is 0x200, not 0x600, and the
    // carrier becomes 0.
    const bool has_phase = (observation.tracking & kPhaseAndParityLocked) == kPhaseAndParityLocked;
    slot.code[frequency] = observation.code_m;
    slot.carrier[frequency] = has_phase ? -observation.phase_cycles : 0;
    slot.doppler[frequency] = observation.doppler_hz;
    slot.snr[frequency] = io::saturate<std::uint8_t>(observation.signal);
    slot.flags[frequency] = (observation.tracking & kCodeLocked) != 0 ? 0 : obs::kNoPhase;
}

void describe_channels(obs::OBSERVATION_HEADER& header, bool dual_frequency) {
    using obs::OBS_CA;
    using obs::OBS_P2;
    header.num_channels = 12;
    header.decode_pgm = {'N', 'O', '1', '0'};
    if (dual_frequency) {
        header.set_observables({OBS_CA, OBS_P2}, {OBS_CA, OBS_P2}, {OBS_CA, OBS_P2});
    } else {
        header.set_observables({OBS_CA}, {OBS_CA}, {OBS_CA});
    }
}

}  // namespace decoder
