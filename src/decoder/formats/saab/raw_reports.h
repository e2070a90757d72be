#pragma once

#include <optional>

#include "decoder/gps/almanac.h"
#include "decoder/gps/ephemeris.h"
#include "obs/records.h"

/// The packets of a raw recording that hold no observations. Each parser takes a packet's data and gives nothing
/// when they are short or cannot be read.
namespace decoder::saab {

/// The first data byte of a navigation packet.
enum class NavigationKind : std::uint8_t { kEphemeris = 1, kAlmanac = 2 };

struct ReportedEphemeris {
    BroadcastEphemeris ephemeris;  ///< `week` may be the one in which it was heard, a week before that of `toe`
    double heard_at = 0;           ///< seconds of week
};

std::optional<ReportedEphemeris> parse_ephemeris(io::Bytes data);
std::optional<AlmanacEntry> parse_almanac(io::Bytes data);

std::optional<obs::Xyz> parse_position(io::Bytes data);
std::optional<obs::NavRecord> parse_position_with_time(io::Bytes data);

/// GPS time minus UTC in seconds.
std::optional<std::uint8_t> parse_gps_utc(io::Bytes data);

}  // namespace decoder::saab
