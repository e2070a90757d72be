#pragma once

#include "converter/orbit/satellite_set.h"
#include "converter/orbit/sv_ephemeris.h"

namespace converter {

/// Where a satellite was, and what its clock was off, when that clock showed a given time.
struct CSatPosition {
    /// The user algorithm of ICD-GPS-200 at `t`, in continuous GPS seconds. An ephemeris that is not valid changes
    /// nothing.
    void Compute(double t, const CSvEphemeris& eph);

    /// Computes the records of the members of `set`.
    static void ComputeAll(PerSatellite<CSatPosition>& records, double t, const PerSatellite<CSvEphemeris>& ephemerides,
                           CSet set);

    // Earth-fixed at the time of transmission, in metres.
    double x = 0;
    double y = 0;
    double z = 0;
    double clock = 0;  ///< for L1, with the relativistic term, s
};

}  // namespace converter
