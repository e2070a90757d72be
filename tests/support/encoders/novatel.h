#pragma once

#include <string>
#include <vector>

#include "support/encoders/sync_blocks.h"
#include "support/formats.h"

namespace support {

Format novatel_ascii_format();
/// Message 11.
Format novatel_binary_format();
/// Message 32, with the receiver's prompts between the messages.
Format novatel_channels_format();
/// Message 33.
Format novatel_compressed_format();
/// Tagged recordings of message 65, 10001 and 25001, with their ephemerides in a ".orb" file.
Format novatel_tagged_compressed_format();
Format novatel_tagged_single_format();
Format novatel_tagged_dual_format();

namespace novatel {

/// A "$RNGA" line.
std::string range_line(const SkyEpoch& epoch, std::string_view status = "000000F7");

/// The observation message of that number. Where it has a status word for each channel, that is `tracking`.
std::string epoch_message(int number, const SkyEpoch& epoch, unsigned tracking = kAllLocked);

/// Seconds count from the start of the recording's week, and may lie beyond its end.
struct Site {
    std::string name;  ///< empty: the site has no information record
    double start = 0;
    double end = 0;
};

/// A tagged recording of the scenario's point: the header, the messages, and the sites chained in the given order.
std::string tagged_recording(const Scenario& scenario, std::string_view messages, const std::vector<Site>& sites = {},
                             bool code_only = false);

std::string orbit_file(const std::vector<Orbit>& orbits);

}  // namespace novatel
}  // namespace support
