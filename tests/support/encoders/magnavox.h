#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/formats.h"

namespace support {

Format magnavox_mx4200_format();
Format magnavox_mx9000_format();
/// With a text record for each satellite in place of the armoured blocks.
Format magnavox_text_format();

/// The lines of a log, each with its line end.
namespace magnavox {

/// One channel of a block; as it stands, an idle one.
struct Channel {
    bool valid = false;
    Signal signal;
    int lock = 15;
    int status = 2;
};

/// Record 2 for 6 channels, record 3 for 12. `clock_error_ms` is added to the receive time alone.
std::string block(double seconds_of_week, const std::vector<Channel>& channels, std::int64_t clock_error_ms = 0);

/// Record 1.
std::string text_record(double seconds_of_week, const Signal& signal, char mark = '-');

/// Records 200 to 203.
std::string ephemeris(const Orbit& orbit);

}  // namespace magnavox
}  // namespace support
