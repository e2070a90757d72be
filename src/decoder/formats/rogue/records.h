#pragma once

#include <array>
#include <string>
#include <variant>

#include "decoder/gps/almanac.h"
#include "decoder/gps/ephemeris.h"
#include "obs/records.h"

/// What the records of the text, binary and old formats say, whichever of them they came from.
namespace decoder::rogue {

/// The measurements of one satellite. Each record repeats the time of its epoch.
struct Observation {
    GpsEpoch time;
    obs::ObsSlot slot;
    bool cross_correlated = false;  ///< the signals are C/A and P1-P2, and not P1 and P2
};

/// The receiver's own fix.
struct Solution {
    double seconds = 0;  ///< of week
    obs::Xyz position{};
    obs::Xyz deviation{};  ///< m
};

/// The start of a session.
struct Site {
    std::string name;
    std::string receiver_serial;
    double antenna_height = 0;  ///< m
    obs::Xyz position{};
    bool name_is_point_code = false;
    std::string point_info;
};

struct Ephemeris {
    BroadcastEphemeris orbit;  ///< with the week of its toe, from the time that the record states
};

using Record = std::variant<Observation, Solution, Site, Ephemeris, AlmanacEntry>;

}  // namespace decoder::rogue
