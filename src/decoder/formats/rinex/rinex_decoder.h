#pragma once

#include "decoder/toolkit/decode_run.h"

/// RINEX 2 observation files, in both directions. Each gives a result code or throws Failure.
namespace decoder::RinexDecoder {

/// The ".obs" file takes the input's name. A new site while one is occupied finishes the file so far under a
/// session name.
int rinex_to_obs(const DecodeJob& job, DecodeRun& run);

/// The RINEX file takes the input's name and replaces an observation file of that name.
int obs_to_rinex(const DecodeJob& job, DecodeRun& run);

}  // namespace decoder::RinexDecoder
