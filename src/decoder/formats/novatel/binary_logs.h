#pragma once

#include <optional>

#include "decoder/formats/novatel/logs.h"
#include "io/bytes.h"

/// The binary messages that hold no observations. Each parser takes the body and gives nothing when it is short or,
/// where it is about a satellite, names none.
namespace decoder::novatel {

std::optional<PositionLog> parse_position(io::Bytes body);
/// Where the receiver was at a pulse on its mark input.
std::optional<PositionLog> parse_mark(io::Bytes body);
/// The offset of the receiver's clock in seconds.
std::optional<double> parse_clock(io::Bytes body);
std::optional<AlmanacEntry> parse_raw_almanac(io::Bytes body);
std::optional<AlmanacEntry> parse_almanac(io::Bytes body);

}  // namespace decoder::novatel
