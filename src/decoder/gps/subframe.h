#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "decoder/gps/ephemeris.h"
#include "io/bytes.h"

namespace decoder {

/// Data words 3 to 10 of a subframe of the navigation message: three bytes a word, most significant first, without
/// parity.
inline constexpr std::size_t kSubframeSize = 24;
using Subframe = std::array<std::uint8_t, kSubframeSize>;

/// 24 bytes of at most two hexadecimal digits each, with any white space between them or none.
std::optional<Subframe> subframe_from_hex(std::string_view text);

/// The same with a byte at every `stride` characters, whatever stands between.
std::optional<Subframe> subframe_from_hex(std::string_view text, std::size_t stride);

/// The second of the week at which a subframe's sending ends, from its second word, the hand-over word (three bytes
/// without parity), whose count of 6 s is that of the next subframe; nothing for a count beyond the week.
std::optional<double> handover_time(io::Bytes word);

/// Each takes the 24 bytes of its subframe and changes only the fields that the subframe carries.
namespace DecoderTools {

/// The week (see `unroll_week` and `set_week_adjust`), the clock terms, the low byte of the IODC, and of the health
/// only its summary bit.
void decode_subframe1(io::Bytes subframe, BroadcastEphemeris& ephemeris);
void decode_subframe2(io::Bytes subframe, BroadcastEphemeris& ephemeris);
void decode_subframe3(io::Bytes subframe, BroadcastEphemeris& ephemeris);

}  // namespace DecoderTools

/// A whole record from subframes 1, 2 and 3.
BroadcastEphemeris decode_subframes(int prn, io::Bytes first, io::Bytes second, io::Bytes third);

}  // namespace decoder
