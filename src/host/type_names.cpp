/*
 * Translates between format numbers and the names used on the command line, both ways through one
 * table.
 */
#include "host/type_names.h"

#include <array>
#include <string>

#include "platform/ascii.h"

namespace host {
namespace {

// The position is the DEC_TYPE number, so the order must follow that enumeration: "trimble" is 3,
// "saab" is 15.
constexpr std::array<std::string_view, kLastType + 1> kNames{
    "unknown",      "mx4200",       "mx9000",    "trimble", "ashtech",       "varnel",         "rogue",
    "rogue-conan",  "rogue-binary", "rogue-old", "novatel", "novatel-ascii", "novatel-binary", "rinex",
    "obs-to-rinex", "saab",         "any",       "zeiss",   "varnel-qtrn"};

}  // namespace

std::string_view type_name(int type) {
    return kNames[type > 0 && type < std::ssize(kNames) ? type : DT_NONE];
}

std::optional<DEC_TYPE> parse_type(std::string_view text) {
    // Starts at 1, so "unknown" and "0" are refused, while "13" and "RINEX" both give 13.
    for (int type = 1; type < std::ssize(kNames); ++type) {
        if (text == std::to_string(type) || platform::equal_ignoring_case(text, kNames[type])) {
            return static_cast<DEC_TYPE>(type);
        }
    }
    return std::nullopt;
}

}  // namespace host
