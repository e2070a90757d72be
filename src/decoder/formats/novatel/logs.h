#pragma once

#include "decoder/gps/almanac.h"
#include "decoder/gps/gps_epoch.h"
#include "obs/records.h"

/// What the logs hold that a receiver writes both as text and in binary.
namespace decoder::novatel {

struct PositionLog {
    GpsEpoch time;
    obs::Xyz position{};
};

/// One satellite of a single-frequency range log, with the receiver's signs.
struct RangeObservation {
    int satellite = 0;
    double code_m = 0;
    double phase_cycles = 0;
    double doppler_hz = 0;
    double carrier_to_noise = 0;  ///< a ratio, not decibels
};

/// Leaves out an observation that lacks its satellite, code or phase.
void add_observation(const RangeObservation& observation, obs::ObsRecord& epoch);

/// Brings an almanac log into the entry's units. Receivers write the semi-major axis itself in the place of its root,
/// and their angles are then in radians; a log that has the root is in the entry's units already.
AlmanacEntry in_broadcast_units(AlmanacEntry entry);

}  // namespace decoder::novatel
