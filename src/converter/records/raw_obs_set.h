#pragma once

#include "converter/orbit/satellite_set.h"
#include "converter/records/raw_rec.h"

namespace converter {

/// One satellite's slot of an epoch.
struct CRawObsSat : RawMeasurements {
    bool valid = false;    ///< observed with C1, L1 and D1; otherwise the other fields are stale
    int loss_of_lock = 0;  ///< not 0 when the receiver reported one
    int lock_count = 0;
};

/// One epoch, arranged by satellite.
struct CRawObsSet {
    /// Channels of no satellite are passed over; of two channels of one satellite the later holds.
    void SetFromRawRec(const CRawRec& record);

    /// Adds one wrap to each code and phase that lags the epoch's largest by more than half of it.
    void AlignCounters();

    double time = 0;  ///< continuous GPS seconds
    double aux_value = 0;
    ObsMask obs_mask = 0;
    PerSatellite<CRawObsSat> sats{};
};

}  // namespace converter
