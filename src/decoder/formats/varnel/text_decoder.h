#pragma once

#include "decoder/toolkit/decode_run.h"

namespace decoder {

/// The Varnel text format, to an observation, a navigation and an almanac file. An epoch without a fix is not written.
class VarnelDecoder {
public:
    /// Gives DEC_ERR_NO_EPHEMERIS_DATA, with the files finished all the same, when the last epoch had no fix.
    /// Throws Failure.
    static DecodeResult decode_file(const DecodeJob& job, DecodeRun& run);
};

}  // namespace decoder
