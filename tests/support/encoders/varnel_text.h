#pragma once

#include <string>

#include "support/formats.h"

namespace support {

Format varnel_text_format();

/// The records of a stream, each with its last line end.
namespace varnel_text {

/// "%E".
std::string ephemeris(const Orbit& orbit);

/// "%A".
std::string almanac(const Almanac& almanac);

/// "%R". The signals all left their satellites at the epoch's time, so each is measured when it arrives. The
/// carrier counts down as the range grows, from `carrier_origin` cycles at a range of 0.
std::string measurements(const Sky& sky, const SkyEpoch& epoch, double carrier_origin = 1.2e8);

}  // namespace varnel_text
}  // namespace support
