#pragma once

#include "decoder/formats/zeiss/station_tracker.h"

namespace decoder {

/// Converts a Zeiss recording: the job's file of observations, with the ephemerides of the ".orb" file and the
/// receiver and the occupations of the ".STN" file of the same name.
class ZeissDecoder {
public:
    ZeissDecoder(const DecodeJob& job, DecodeRun& run);

    /// Throws Failure.
    int decode_file();

private:
    void describe_receiver(Input& stations);
    void read_observations(Input& input, zeiss::StationTracker& output);
    void add_navigation(zeiss::Navigation navigation, zeiss::StationTracker& output);

    const DecodeJob& job_;
    DecodeRun& run_;
    obs::OBSERVATION_HEADER header_;
};

}  // namespace decoder
