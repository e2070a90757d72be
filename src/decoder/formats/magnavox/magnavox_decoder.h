#pragma once

#include "decoder/toolkit/decode_run.h"

namespace decoder {

/// The text logs of the Magnavox MX4200 and MX9000, to an observation and a navigation file.
class MagnavoxDecoder {
public:
    static constexpr int kMx4200Channels = 6;
    static constexpr int kMx9000Channels = 12;

    /// Throws Failure.
    static DecodeResult decode_file(const DecodeJob& job, DecodeRun& run, int channels);
};

}  // namespace decoder
