#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "decoder/gps/gps_epoch.h"
#include "decoder/toolkit/sync_blocks.h"
#include "obs/records.h"

/// The blocks of the three files of a recording. Each `read_` operation consumes the block that `blocks` stands at,
/// and gives nothing when that is damaged or cut short.
namespace decoder::zeiss {

enum BlockNumber : std::uint32_t {
    kIonosphere = 16,
    kUtc = 17,
    kAlmanac = 18,
    kEpoch = 201,
    kNavigation = 202,
    kOccupation = 203,
    kReceiver = 204,
    kEphemeris = 205,
    kInformation = 206,
};

struct Navigation {
    GpsEpoch time;
    obs::NavRecord record;  ///< without its time
};

struct Occupation {
    GpsEpoch start;
    float antenna_height = 0;
    std::string site;
    std::string text;
};

struct Receiver {
    std::string type;
    std::string version;
    std::uint8_t elevation_cutoff = 0;  ///< degrees
    bool is_dual_frequency = true;
};

/// Appends the satellites to `epoch`; where the file ends inside the block, those that are whole.
std::optional<GpsEpoch> read_epoch(SyncBlocks& blocks, obs::ObsRecord& epoch);
/// Also nothing for a position that the receiver marks as bad.
std::optional<Navigation> read_navigation(SyncBlocks& blocks);
std::optional<Occupation> read_occupation(SyncBlocks& blocks);
std::optional<Receiver> read_receiver(SyncBlocks& blocks);

/// Shows the operator's note of an information block on standard output, however quiet the run.
void print_information(SyncBlocks& blocks);

}  // namespace decoder::zeiss
