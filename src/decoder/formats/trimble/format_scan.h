#pragma once

#include "decoder/formats/trimble/recording_weeks.h"
#include "decoder/toolkit/input.h"

namespace decoder::trimble {

/// What decides the layout of the epochs, and so has to be known before the first is written.
struct Format {
    bool has_type7 = false;
    bool has_type17 = false;
    bool dual_frequency = false;
};

/// Reads as far as is needed to tell, and rewinds. Throws Failure(DEC_ERR_INIT_HEADER) for the older format that is
/// made of records of types 0 to 2.
Format scan_format(Input& input);

/// Adds the weeks that the records name to `weeks`, and rewinds: the recording's week decides which ephemerides are
/// kept, and the first may come before anything else.
void scan_weeks(Input& input, RecordingWeeks& weeks);

}  // namespace decoder::trimble
