#pragma once

#include "decoder/gps/ephemeris_table.h"
#include "decoder/toolkit/decode_run.h"

namespace decoder {

/// How a decoder's pass over a recording takes its ephemerides.
enum class EphemerisPass {
    kAsTheyCome,  ///< where they stand among the epochs: the first pass
    kReadAhead,   ///< all of the recording's before its first epoch: the second
};

/// Runs `pass(EphemerisPass::kAsTheyCome)`. Where that fails for lack of a week or a position, which ephemerides later
/// in the recording may give (pieces joined in another order, or epochs before the first ephemeris), it begins anew
/// with `pass(EphemerisPass::kReadAhead)`. Gives what the pass gives; what the first pass made is gone by then.
template <class Pass>
auto with_ephemerides_ahead(Pass pass) {
    try {
        return pass(EphemerisPass::kAsTheyCome);
    } catch (const Failure& failure) {
        if (failure.result() != DEC_ERR_NO_WEEK && failure.result() != DEC_ERR_NO_POSITION) throw;
    }
    ephemeris_table.begin_file();
    return pass(EphemerisPass::kReadAhead);
}

}  // namespace decoder
