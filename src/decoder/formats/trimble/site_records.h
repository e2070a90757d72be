#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "decoder/formats/trimble/framing.h"

/// Record type 16: what the surveyor entered in the field. Its fields are text.
namespace decoder::trimble {

/// The sub-types that are read.
enum class SiteMark : std::uint8_t {
    kOccupationStarts = 1,
    kOccupationEnds = 2,
    kSite = 3,
    kReceiver = 4,
    kComment = 5,
    kAntenna = 27,
    kNextSite = 30,
    kSiteEnds = 36,
    kAntennaHeight = 43,
    kRoverStarts = 48,
    kRoverEnds = 49,
};

/// The text in `width` bytes of the body, up to a NUL: as much of it as the record has.
std::string_view text_field(const Record& record, std::size_t offset, std::size_t width = std::string_view::npos);

struct AntennaHeight {
    double metres = 0;
    bool is_slope = false;

    /// A height of zero stands for one that was not measured.
    bool is_given() const;
};

/// Eight characters of number and a mark, from `offset`.
AntennaHeight parse_antenna_height(const Record& record, std::size_t offset);

/// The site's name in sub-type 3 or 30, whose height starts at `height_offset`, as `make_site_name` makes it; nothing
/// when the record gives none. Some receivers leave the name behind the height blank and put it into the first bytes
/// of the record, where sub-type 3 has no other field.
std::optional<std::string> parse_site_name(const Record& record, std::size_t height_offset);

/// The name for a two-character antenna code.
std::string_view antenna_name(std::string_view code);

}  // namespace decoder::trimble
