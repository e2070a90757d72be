#pragma once

#include <optional>
#include <variant>

#include "decoder/formats/rogue/records.h"
#include "decoder/toolkit/input.h"

/// The text of the older receivers: 19 header lines, then blocks of five lines behind a line "PCD" or "EPH".
namespace decoder::rogue {

using OldRecord = std::variant<Observation, BroadcastEphemeris>;

/// Takes the receiver, the point code, the antenna height and the position from as many header lines as there are.
void read_old_header(Input& input, obs::OBSERVATION_HEADER& header);

/// The next complete block; nothing at the end of the file.
std::optional<OldRecord> read_old_record(Input& input);

}  // namespace decoder::rogue
