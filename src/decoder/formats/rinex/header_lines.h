#pragma once

#include <optional>
#include <string_view>

#include "obs/header.h"

/// Single lines of a RINEX observation header.
namespace decoder::rinex {

enum class Label {
    kUnknown,
    kIgnored,
    kVersion,
    kCompactVersion,  ///< of a Hatanaka-compressed file, whose header is plain but whose epochs are not
    kMarkerName,
    kMarkerNumber,
    kReceiver,
    kAntenna,
    kPosition,
    kEccentricities,
    kWavelengthFactors,
    kObservationTypes,
    kFirstObservation,
    kInterval,
    kSatelliteCount,
    kSatelliteTracks,
    kEndOfHeader,
};

Label label_of(std::string_view line);

/// "END OF HEADER", or one of the lines that end a header of version 1.
bool ends_header(std::string_view line);

/// 1 or 2 for an observation file of that version, else 0.
int parse_version(std::string_view line);

std::optional<obs::Xyz> parse_position(std::string_view line);
std::optional<obs::Hen> parse_eccentricities(std::string_view line);

/// Sets the bits of `l2_squared`; false for a line that does not describe a receiver with whole L1 cycles.
bool read_wavelength_factors(std::string_view line, obs::OBSERVATION_HEADER& header);

/// Takes over what a line says of the point, the receiver, the antenna or the interval. False when it says nothing
/// of these or cannot be read.
bool apply_header_line(std::string_view line, obs::OBSERVATION_HEADER& header);

/// Enters the host's antenna type, if it gives one, where the header's is empty or blank.
void name_unknown_antenna(obs::OBSERVATION_HEADER& header, std::string_view antenna_type);

}  // namespace decoder::rinex
