/*
 * Starts from the common defaults and overwrites those that differ for these receivers; a decoder
 * then replaces them by what its file states.
 */
#include "decoder/formats/rogue/output_defaults.h"

#include "decoder/toolkit/header_defaults.h"
#include "decoder/toolkit/paths.h"

namespace decoder::rogue {

obs::OBSERVATION_HEADER default_header(const DecodeJob& job, const DecodeRun& run) {
    obs::OBSERVATION_HEADER header = DecoderTools::obs_header_init(job, run);
    header.receiver_type = "TurboRogue";
    header.num_channels = 8;
    header.set_observables({obs::OBS_P1, obs::OBS_P2}, {obs::OBS_P1, obs::OBS_P2}, {});
    header.decode_pgm = {'R', 'O', 1, 0};
    // A name of fewer than four characters is taken whole.
    header.long_point_number = DecoderTools::split_path(job.path).name.substr(0, 4);
    return header;
}

}  // namespace decoder::rogue
