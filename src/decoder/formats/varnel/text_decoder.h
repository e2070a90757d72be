#pragma once

#include "decoder/toolkit/decode_run.h"

namespace decoder {

/// The Varnel text format, to an observation, a navigation and an almanac file. An epoch without a fix is not written.
class VarnelDecoder {
public:
    /// Gives DEC_ERR_NO_EPHEMERIS_DATA, with the companions finished all the same, when no epoch had a fix. Warns of
    /// the epochs at the end that had none. Throws Failure.
    static DecodeResult decode_file(const DecodeJob& job, DecodeRun& run);
};

}  // namespace decoder
