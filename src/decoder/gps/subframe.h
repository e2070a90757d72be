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

/// The week in which an orbit was sent, as subframe 1 numbers it (see `unroll_week`), without the week-rollover switch.
int sending_week(io::Bytes first);

/// A whole record from subframes 1, 2 and 3. Where nothing tells when the orbit was sent, the week-rollover switch
/// stands as `decode_subframe1` applies it.
BroadcastEphemeris decode_subframes(int prn, io::Bytes first, io::Bytes second, io::Bytes third);

/// The same with the week of its toe (`week_of_toe`) from `sent`: the hand-over word's second in the week that subframe
/// 1 numbers, or a time that the record states beside the subframes, of their sending or at toe. Such a stated week is
/// whole where subframe 1 has ten bits of it; it stands where it lies within a week of subframe 1's, and a damaged one
/// gives way to that.
BroadcastEphemeris decode_subframes(int prn, io::Bytes first, io::Bytes second, io::Bytes third, GpsEpoch sent);

}  // namespace decoder
