#pragma once

#include <cstdio>

#include "decoder/toolkit/decode_run.h"
#include "obs/records.h"

namespace decoder::DecoderTools {

/// The header that a decoder starts from: identification, nothing known yet, and the host's antenna and height kind.
/// An antenna text that fills its field is cut to 19 characters in the host's record too.
obs::OBSERVATION_HEADER obs_header_init(AddData* data);

/// The same with the name of the job's file in `orig_filename`.
obs::OBSERVATION_HEADER obs_header_init(const DecodeJob& job, const DecodeRun& run);

/// Sets `decode_time` to the present.
void stamp_decode_time(obs::OBSERVATION_HEADER& header);

/// Empties an epoch and gives it the header's layout. The site stays.
void clear_obs_epoch(const obs::OBSERVATION_HEADER& header, obs::ObsRecord& record);

/// Writes an event of a kind that has a number and no text; false for the other kinds and for a short write.
[[nodiscard]] bool write_event_block(std::FILE* file, const obs::EventRecord& event);

}  // namespace decoder::DecoderTools
