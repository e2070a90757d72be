/*
 * Cuts the text fields out of a site record's body and turns them into names, heights and antenna
 * types. Every field is read through `text_field`, so the parsers need no length checks of their
 * own.
 */
#include "decoder/formats/trimble/site_records.h"

#include <array>
#include <cmath>
#include <utility>

#include "decoder/formats/trimble/site_names.h"
#include "io/text.h"
#include "io/text_reader.h"
#include "obs/point_database.h"

namespace decoder::trimble {
namespace {

/// The first entry that a code starts with names the antenna.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kAntennas{{
    {"EH", "EXT_HELICAL"},
    {"EM", "EXT_MICROSTRIP"},
    {"ED", "EXT_DUALFREQ"},
    {"EK", "EXT_KINEMATIC"},
    {"EG", "EXT_GEODETIC"},
    {"E2", "EXT_GEODETIC_L12"},
    {"EF", "EXT_KINEMATIC_L12"},
    {"EC", "EXT_COMPACT_DOME"},
    {"E", "EXT_UNKNOWN"},
    {"IE", "ATTACHABLE"},
    {"I", "INTERNAL"},
    {"G0", "EXT_COMP_L12_GP"},
    {"P0", "PERM_L12"},
    {"K0", "EXT_COMP_L12"},
    {"K1", "COMP_L1"},
}};

}  // namespace

// The view points into the record's body and must not outlive it. Without a NUL the whole field is
// kept.
std::string_view text_field(const Record& record, std::size_t offset, std::size_t width) {
    const std::string_view field = io::columns(io::as_text(record.body), offset, width);
    return field.substr(0, field.find('\0'));
}

bool AntennaHeight::is_given() const {
    // A negative height counts as given too.
    return std::abs(metres) > 1e-6;
}

AntennaHeight parse_antenna_height(const Record& record, std::size_t offset) {
    constexpr std::size_t kWidth = 8;
    constexpr double kSmallestSlope = 0.001;  // m
    const double metres = io::to_double(text_field(record, offset, kWidth));
    // The mark follows the number directly: for an offset of 8 the number fills bytes 8 to 15 and
    // the mark is byte 16. A height of no more than a millimetre is never a slope, whatever its
    // mark.
    return {metres, text_field(record, offset + kWidth, 1) == "S" && metres > kSmallestSlope};
}

std::optional<std::string> parse_site_name(const Record& record, std::size_t height_offset) {
    constexpr std::size_t kHeightWidth = 9;  // with its mark
    const auto name_at = [&record](std::size_t offset) -> std::optional<std::string> {
        std::string name = make_site_name(text_field(record, offset, obs::kPointNameLength));
        // A field of only zeros, blanks or underscores comes out as nothing but filling, and so as
        // no name.
        return name == obs::pad_point_name("") ? std::nullopt : std::optional{name};
    };
    std::optional<std::string> name = name_at(height_offset + kHeightWidth);
    // With a height that starts before byte 8, the first bytes would overlap it and digits would
    // pass for a name.
    if (!name && height_offset >= obs::kPointNameLength) name = name_at(0);
    return name;
}

std::string_view antenna_name(std::string_view code) {
    // The order of the table decides: "EH" is found before the bare "E", which takes codes such as
    // "EZ".
    for (const auto& [start, name] : kAntennas) {
        if (code.starts_with(start)) return name;
    }
    return "UNKNOWN";
}

}  // namespace decoder::trimble
