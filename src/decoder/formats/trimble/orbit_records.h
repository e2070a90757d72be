#pragma once

#include <optional>
#include <string>
#include <vector>

#include "decoder/formats/trimble/channel_state.h"
#include "decoder/gps/almanac.h"
#include "decoder/gps/ephemeris.h"

/// Ephemerides and almanacs: record types 3 and 21, and the "eph" companion file. All weeks are given in full.
namespace decoder::trimble {

/// The full number of a week that may have wrapped. It is 1023 that is added, not 1024: the dates and names of the
/// files converted so far depend on it.
constexpr int full_week(int week) {
    return week < 400 ? week + 1023 : week;
}

/// The week under which an ephemeris is kept. The receiver dates a clock at the very start of a week in the week
/// before, and the week-rollover switch corrects that.
int kept_week(const BroadcastEphemeris& ephemeris);

/// Delta n stays in the unit in which the record has it.
std::optional<BroadcastEphemeris> parse_ephemeris3(io::Bytes body);

std::optional<BroadcastEphemeris> parse_ephemeris21(io::Bytes body);

/// What the companion file says of one satellite.
struct CompanionBlock {
    SatelliteClock clock;
    std::optional<BroadcastEphemeris> ephemeris;
    std::optional<AlmanacEntry> almanac;
};

struct CompanionFile {
    bool has_almanac = false;
    std::vector<CompanionBlock> blocks;  ///< of satellites 1, 2, ...: 32 unless the file is cut short
};

/// Nothing when the file cannot be opened.
std::optional<CompanionFile> read_companion(const std::string& path);

}  // namespace decoder::trimble
