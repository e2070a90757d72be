#pragma once

#include "decoder/toolkit/decode_run.h"

namespace decoder {

/// The bridge to libZephrix.so, which converts the VBIN and VVAR files of the Varnel receivers.
struct VarnelQtrnDecoder {
    /// Tells the two formats apart, hands the file over and names the outputs. Gives the converter's result.
    static int decode_file(const DecodeJob& job, DecodeRun& run);
};

}  // namespace decoder
