#pragma once

#include "converter/orbit/geo_position.h"
#include "converter/orbit/sat_position.h"

namespace converter {

/// A satellite as the receiver sees it.
struct CSatAzEl {
    /// Allows for the turn of the Earth while the signal travels.
    void Compute(const CGeoPosition& receiver, const CSatPosition& satellite);

    /// Computes the records of the members of `set`.
    static void ComputeAll(PerSatellite<CSatAzEl>& records, const CGeoPosition& receiver,
                           const PerSatellite<CSatPosition>& satellites, CSet set);

    /// The member with the highest elevation, the lowest index among equals; CSet::kNone for an empty set.
    static int GetHighest(const PerSatellite<CSatAzEl>& records, CSet set);

    double elevation = 0;  ///< rad
    double azimuth = 0;    ///< rad, 0 to 2π from north towards east

    // The unit vector to the satellite.
    double up = 0;
    double north = 0;
    double east = 0;

    double range = 0;  ///< m
};

}  // namespace converter
