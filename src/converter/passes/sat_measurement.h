#pragma once

#include "converter/orbit/sat_atmosphere.h"
#include "converter/records/raw_obs_set.h"

namespace converter {

/// One satellite's pseudorange for the position solver, and the history that it takes.
struct CSatMeasurement {
    /// Takes the whole tenths of a second of the code from `range` (m), and removes the satellite's clock, the
    /// atmosphere and the drift of the receiver's clock. `t` is in continuous GPS seconds.
    void Update(double t, const CRawObsSat& sat, const CSatPosition& position, double range,
                const CSatAtmosphere& atmosphere);

    /// Updates the members of `set`. The others lose their history.
    static void ComputeAll(PerSatellite<CSatMeasurement>& records, double t, const CRawObsSet& epoch,
                           const PerSatellite<CSatPosition>& positions, const PerSatellite<CSatAzEl>& directions,
                           const PerSatellite<CSatAtmosphere>& atmosphere, CSet set);
    static void ResetAll(PerSatellite<CSatMeasurement>& records) { records = {}; }

    double pr = 0;           ///< m: the range, and a clock offset of 0 to 0.1 s
    std::int64_t count = 0;  ///< epochs in the history
    double prev_range = 0;   ///< m
    double prev_phase = 0;   ///< cycles
    double prev_tow = 0;     ///< s

private:
    /// In cycles a second: how much faster the phase has grown than the range.
    double clock_drift(double tow, double range, double phase) const;
};

}  // namespace converter
