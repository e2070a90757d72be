#pragma once

#include "converter/orbit/iono_utc_data.h"
#include "converter/orbit/sat_az_el.h"

namespace converter {

/// What the atmosphere adds to one satellite's signal, in metres.
struct CSatAtmosphere {
    /// Chao's mapping of a standard zenith delay, and Klobuchar's broadcast model of the ionosphere.
    /// `t` is in continuous GPS seconds.
    void Compute(double t, const CGeoPosition& receiver, const CSatAzEl& direction, const CIonoUtcData& model);

    /// Computes the records of the members of `set`.
    static void ComputeAll(PerSatellite<CSatAtmosphere>& records, double t, const CGeoPosition& receiver,
                           const PerSatellite<CSatAzEl>& directions, const CIonoUtcData& model, CSet set);

    // Slant delays on L1.
    double tropo = 0;
    double iono = 0;

    // What corrects a measurement when it is added.
    double code_l1 = 0;
    double phase_l1 = 0;
    double code_l2 = 0;
    double phase_l2 = 0;
};

}  // namespace converter
