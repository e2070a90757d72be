#pragma once

#include <string>
#include <vector>

#include "obs/records.h"

namespace support {

/// A whole ".obs" file in memory.
struct ObsContent {
    obs::OBSERVATION_HEADER header;
    std::vector<obs::ObsRecord> epochs;
    std::vector<obs::NavRecord> positions;
    std::vector<obs::EventRecord> events;
    std::string order;  ///< 'O', 'N' or 'E' for each record

    std::vector<double> times() const;
};

/// Reads a file and holds it to the promise that what is written can be read. Throws, with the reason, when the
/// header is not valid (only the week and the position may be unset), a record is rejected, an epoch holds a
/// satellite twice, or `tracks` is not true.
ObsContent read_obs(const std::string& path);

/// A valid header of week 1000 with two codes, two carriers and one Doppler; span and interval are unset.
obs::OBSERVATION_HEADER sample_header();

/// An epoch in which every value differs from every other.
obs::ObsRecord sample_epoch(const obs::OBSERVATION_HEADER& header, double time,
                            const std::vector<int>& satellites = {3, 7, 19, 40});

}  // namespace support
