/*
 * Recognises the lines of a RINEX observation header by their labels and copies what they say into
 * an OBSERVATION_HEADER. label_of decides what a line is, and apply_header_line hands it to the
 * reader for that label. Each call deals with one line and keeps no state of its own. What several
 * lines add up to, such as the bits of l2_squared, gathers in the header passed in, so the order
 * of the lines matters.
 */
#include "decoder/formats/rinex/header_lines.h"

#include <array>
#include <utility>

#include "decoder/formats/rinex/layout.h"
#include "io/narrow.h"
#include "io/text.h"
#include "io/text_reader.h"

namespace decoder::rinex {
namespace {

using io::columns;

// Leaves the label out, since one like WAVELENGTH FACT L1/2 holds digits that could be read as
// further numbers.
io::TextReader content_of(std::string_view line) {
    return io::TextReader(line.substr(0, kLabelColumn));
}

void read_marker_name(std::string_view line, obs::OBSERVATION_HEADER& header) {
    const std::string_view name = columns(line, 0, 8);
    header.long_point_number = io::trim(name).empty() ? "XXXXXXXX" : name;
    header.point_code = columns(line, 9, 16);
    header.point_info = columns(line, 30, 15);
    header.point_number = "";
}

void read_receiver(std::string_view line, obs::OBSERVATION_HEADER& header) {
    // The header writer gives each of these fields 20 columns; the last column of the first two is
    // not read.
    header.receiver_serial = columns(line, 0, 19);
    header.receiver_type = columns(line, 20, 19);
    header.receiver_version = columns(line, 40, 9);
}

void read_antenna(std::string_view line, obs::OBSERVATION_HEADER& header) {
    const std::string_view number = columns(line, 0, 20);
    header.antenna_number.fill(io::trim(number).empty() ? number.substr(0, 18) : number);
    header.antenna_type.fill(columns(line, 20, 20));
}

}  // namespace

Label label_of(std::string_view line) {
    static constexpr std::array<std::pair<std::string_view, Label>, 19> kLabels{{
        {"RINEX VERSION / TYPE", Label::kVersion},
        {"PGM / RUN BY / DATE", Label::kIgnored},
        {"COMMENT", Label::kIgnored},
        {"MARKER NAME", Label::kMarkerName},
        {"OBSERVER / AGENCY", Label::kIgnored},
        {"REC # /", Label::kReceiver},
        {"ANT # / TYPE", Label::kAntenna},
        {"APPROX POSITION XYZ", Label::kPosition},
        {"ANTENNA: DELTA H/E/N", Label::kEccentricities},
        {"WAVELENGTH FACT L1/2", Label::kWavelengthFactors},
        {"# / TYPES OF OBSERV", Label::kObservationTypes},
        {"TIME OF FIRST OBS", Label::kFirstObservation},
        {"INTERVAL", Label::kInterval},
        {"END OF HEADER", Label::kEndOfHeader},
        {"TIME OF LAST OBS", Label::kIgnored},
        {"# OF SATELLITES", Label::kSatelliteCount},
        {"PRN / # OF OBS", Label::kSatelliteTracks},
        {"MARKER NUMBER", Label::kMarkerNumber},
        {"CRINEX VERS", Label::kCompactVersion},
    }};
    // Only the beginning is compared, so "REC # /" also finds "REC # / TYPE / VERS". No text here
    // begins another, so their order does not matter; one that did would have to stand behind the
    // longer.
    for (const auto& [text, label] : kLabels) {
        if (platform::starts_with_ignoring_case(columns(line, kLabelColumn), text)) return label;
    }
    return Label::kUnknown;
}

bool ends_header(std::string_view line) {
    const std::string_view text = io::trim_left(line);
    // A line too short to hold a label ends the header as well.
    return line.size() < kLabelColumn || text.empty() || text.starts_with("*** NEW SITE FOLLOWS ! ***") ||
           label_of(line) == Label::kEndOfHeader;
}

int parse_version(std::string_view line) {
    const int version = io::to_int(line);
    // The five blanks put the version's digit in column 5 at the earliest, and the O in column 20
    // marks observation data; version 3 gives 0.
    return line.starts_with("     ") && io::column(line, 20) == 'O' && (version == 1 || version == 2) ? version : 0;
}

std::optional<obs::Xyz> parse_position(std::string_view line) {
    io::TextReader in = content_of(line);
    // Braces guarantee that the three reads run from left to right; the arguments of a function
    // call would not.
    const obs::Xyz xyz{in.real(), in.real(), in.real()};
    return in.ok() ? std::optional(xyz) : std::nullopt;
}

std::optional<obs::Hen> parse_eccentricities(std::string_view line) {
    const std::optional<obs::Xyz> values = parse_position(line);
    if (!values) return std::nullopt;
    return obs::Hen{io::to_float((*values)[0]), io::to_float((*values)[1]), io::to_float((*values)[2])};
}

bool read_wavelength_factors(std::string_view line, obs::OBSERVATION_HEADER& header) {
    io::TextReader in = content_of(line);
    const int l1_factor = in.integer();
    const int l2_factor = in.integer();
    // Asked before the count is read, so this test covers the two factors alone.
    if (!in.ok()) return false;
    const int listed = in.integer();
    if (l1_factor != 1 || l2_factor < 0 || l2_factor > 2 || listed < 0 || listed > 7) return false;

    // With no satellites listed, factor 2 sets all 32 bits, while 0 or 1 leaves the field as it
    // was.
    std::uint32_t satellites = listed == 0 && l2_factor == 2 ? ~0U : 0U;
    for (int i = 0; i < listed; ++i) {
        const std::string_view rest = io::trim_left(in.rest());
        in = io::TextReader(rest.substr(rest.starts_with('G') ? 1 : 0));
        const int number = in.integer();
        // Satellite 5 sets bit 4. The range also keeps the shift below 32, from where on it would
        // be undefined.
        if (number >= 1 && number <= 32) satellites |= 1U << (number - 1);
    }
    const auto squared = static_cast<std::uint32_t>(header.l2_squared);
    // Lines build on each other: from 0, factor 2 for G03 and G05 gives 4 + 16 = 20, and a later
    // factor 1 for G05 leaves 4.
    header.l2_squared = static_cast<std::int32_t>(l2_factor == 2 ? squared | satellites : squared & ~satellites);
    return true;
}

bool apply_header_line(std::string_view line, obs::OBSERVATION_HEADER& header) {
    switch (label_of(line)) {
        case Label::kMarkerName: read_marker_name(line, header); return true;
        case Label::kReceiver: read_receiver(line, header); return true;
        case Label::kAntenna: read_antenna(line, header); return true;
        case Label::kWavelengthFactors: return read_wavelength_factors(line, header);
        case Label::kPosition: {
            // Zeros are how many programs say that they know no position.
            const std::optional<obs::Xyz> position = parse_position(line);
            // A position that is not valid leaves the old one in place, yet the line counts as
            // read.
            if (position && obs::is_valid_position(*position)) header.position = *position;
            return position.has_value();
        }
        case Label::kEccentricities: {
            const std::optional<obs::Hen> hen = parse_eccentricities(line);
            if (hen) header.hen = *hen;
            return hen.has_value();
        }
        case Label::kInterval: {
            const float interval = io::to_float(content_of(line).real());
            // Zero or a negative number becomes kUnsetInterval, and the line counts as read either
            // way.
            header.interval = interval > 0 ? interval : obs::kUnsetInterval;
            return true;
        }
        default: return false;
    }
}

void name_unknown_antenna(obs::OBSERVATION_HEADER& header, std::string_view antenna_type) {
    // Trimmed before the test, because read_antenna enters blank columns as they stand.
    if (!antenna_type.empty() && io::trim(header.antenna_type.view()).empty()) header.antenna_type = antenna_type;
}

}  // namespace decoder::rinex
