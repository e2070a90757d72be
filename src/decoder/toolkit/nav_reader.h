#pragma once

#include <array>
#include <limits>
#include <string_view>

#include "decoder/gps/ephemeris.h"
#include "obs/satellites.h"

namespace decoder {

/// The best ephemeris of a satellite for a span of time.
struct NearestEphemeris {
    BroadcastEphemeris ephemeris;
    /// From its `toc` to the farther end of the span, in seconds.
    double distance = std::numeric_limits<double>::infinity();
};

/// Element 0 is satellite 1.
using NearestEphemerides = std::array<NearestEphemeris, obs::MAX_OBS_SAT>;

/// Reads a RINEX 1 or 2 GPS navigation file and stores each record that is nearer to the span from `first` to
/// `last` than what `nearest` holds. Gives the number of records stored: 0 also when the file cannot be opened or
/// its name does not end in a dot, two digits and N. Throws io::ReadError.
int read_rinex_nav(std::string_view path, const GpsEpoch& first, const GpsEpoch& last, NearestEphemerides& nearest);

}  // namespace decoder
