#pragma once

#include <cstdint>
#include <vector>

#include "converter/orbit/ephemeris_store.h"
#include "converter/orbit/iono_utc_data.h"
#include "converter/records/raw_obs_set.h"
#include "converter/rinex/obs_header_settings.h"

namespace converter {

/// An epoch that lies more than a day from the epochs before and after it: its time is damaged, and nothing confirms
/// it. The conversion reads past it, as if it were not there.
struct StrayEpoch {
    std::int64_t record;  ///< among the observation records of the file, from 0
    double time;          ///< continuous GPS seconds, as the record states it
};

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
    std::vector<StrayEpoch> strays;  ///< found by the scan, in the order of the file

private:
    void take(const CRawRec& record);
};

}  // namespace converter
