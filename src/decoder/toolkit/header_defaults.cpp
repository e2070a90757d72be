/*
 * Prepares headers, epochs and event blocks for the decoders. A header starts from the empty one
 * and takes over the host's antenna settings, and an epoch takes its slot layout from that header,
 * so the header's observables have to be set before the epoch is cleared.
 */
#include "decoder/toolkit/header_defaults.h"

#include "platform/clock.h"
#include "platform/path.h"

namespace decoder::DecoderTools {

obs::OBSERVATION_HEADER obs_header_init(AddData* data) {
    // This has to come before the options are read, because the antenna text is copied from them
    // below.
    terminate_antenna_type(data);
    const HostOptions options(data);
    obs::OBSERVATION_HEADER header = obs::empty_header();
    header.antenna_type = options.antenna_type;
    // With any other height type `ident` keeps the value of the empty header.
    if (options.height_type == HEIGHT_SLOPE) header.ident = obs::kSlopeHeight;
    if (options.height_type == HEIGHT_TRUE) header.ident = obs::kTrueHeight;
    return header;
}

obs::OBSERVATION_HEADER obs_header_init(const DecodeJob& job, const DecodeRun& run) {
    obs::OBSERVATION_HEADER header = obs_header_init(run.data);
    header.orig_filename = platform::file_name(job.path);
    return header;
}

void stamp_decode_time(obs::OBSERVATION_HEADER& header) {
    header.decode_time = static_cast<std::int32_t>(platform::unix_time());
}

void clear_obs_epoch(const obs::OBSERVATION_HEADER& header, obs::ObsRecord& record) {
    record.layout = obs::SlotLayout(header);
    record.time = 0;
    record.slots.clear();
}

bool write_event_block(std::FILE* file, const obs::EventRecord& event) {
    return !event.is_point() && event.event_type != obs::EVENT_COMMENT && event.write(file);
}

}  // namespace decoder::DecoderTools
