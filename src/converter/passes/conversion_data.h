#pragma once

#include "converter/orbit/ephemeris_store.h"
#include "converter/orbit/iono_utc_data.h"
#include "converter/records/raw_obs_set.h"
#include "converter/rinex/obs_header_settings.h"

namespace converter {

/// The state that one conversion carries from pass to pass.
struct CConversionData {
    /// These two make the record the current epoch and select the ephemerides for its time.
    void SetFirstEpoch(const CRawRec& record);
    void SetNextEpoch(const CRawRec& record);

    CRinexObsHeaderSettings settings;
    double epoch_time = 0;  ///< continuous GPS seconds
    CRawObsSet current;
    CRawObsSet previous;
    PerSatellite<CSvEphemeris> ephemerides{};  ///< selected for the current epoch
    CIonoUtcData iono_utc;
    CEphemerisStore store;

private:
    void take(const CRawRec& record);
};

}  // namespace converter
