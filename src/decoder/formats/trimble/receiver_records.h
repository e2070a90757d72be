#pragma once

#include <optional>
#include <string>

#include "decoder/formats/trimble/framing.h"
#include "obs/records.h"

/// What the receiver says of itself, its position and the events that it timed. Nothing is given for a short record.
namespace decoder::trimble {

struct Receiver {
    std::string version;
    int channels = 0;  ///< for each frequency
    bool dual_frequency = false;
    double antenna_height = 0;  ///< m
    std::optional<int> week;    ///< as stored
};

/// Types 6 and 12.
std::optional<Receiver> parse_receiver(const Record& record);

/// Type 5 of the sub-type that names the week: the week as stored. Nothing for the other sub-types.
std::optional<int> parse_info_week(const Record& record);

/// Types 10 and 11; also nothing for a position that is marked invalid or is not finite.
std::optional<obs::NavRecord> parse_position(const Record& record);

/// Type 19; also nothing for a kind that a ".obs" file does not know. A comment has no time.
std::optional<obs::EventRecord> parse_event(const Record& record);

}  // namespace decoder::trimble
