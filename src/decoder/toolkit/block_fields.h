#pragma once

#include <cstdint>
#include <optional>

#include "decoder/gps/ephemeris.h"
#include "io/byte_reader.h"
#include "obs/records.h"

/// What the bodies of NovAtel's binary logs and of the Zeiss blocks have in common.
namespace decoder {

/// Bytes of a subframe before its data words.
inline constexpr std::size_t kSubframeLead = 6;

/// A 32-bit week and a double.
GpsEpoch read_week_and_seconds(io::ByteReader& in);

/// A 32-bit satellite number and subframes 1 to 3 of 30 bytes each; nothing when they are short or the number is not
/// from 1 to 32.
std::optional<BroadcastEphemeris> read_raw_ephemeris(io::ByteReader in);

/// One frequency of one satellite, with the status word of the channel that tracked it.
struct ChannelObservation {
    double code_m = 0;
    double phase_cycles = 0;  ///< as the receiver counts it: falling while the range grows
    float doppler_hz = 0;
    double signal = 0;
    std::uint32_t tracking = 0;
};

/// Fills the first (0) or second (1) observables of a slot. The carrier stays 0 unless phase and parity are locked,
/// and the flag byte is obs::kNoPhase unless the code is.
void store_channel(const ChannelObservation& observation, int frequency, obs::ObsSlot& slot);

/// What both makes of receiver put in a header: 12 channels, and a code, a carrier and a Doppler for each frequency.
void describe_channels(obs::OBSERVATION_HEADER& header, bool dual_frequency);

/// These receivers write zeros for a position that they do not have.
inline bool has_every_coordinate(const obs::Xyz& position) {
    return position[0] != 0 && position[1] != 0 && position[2] != 0;
}

}  // namespace decoder
