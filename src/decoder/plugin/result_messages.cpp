/*
 * Maps result codes to pairs of fixed texts, the first for the host's message and the second for
 * the log. `DecodeSession::report_failure` asks for them and puts the detail of a failure, if
 * there is one, before the closing line end. The log text continues a line that already names the
 * file.
 */
#include "decoder/plugin/result_messages.h"

#include "protocol/result_codes.h"

namespace decoder {

ResultTexts result_texts(int result) {
    switch (result) {
        case DEC_ERR_CREATE_OBS: return {"Unable to create a obs file\n", "unable to create a obs file\n"};
        case DEC_ERR_CREATE_ALMANAC: return {"Unable to create a almanac file\n", "unable to create a almanac file\n"};
        case DEC_ERR_CREATE_EPHEMERIS:
            return {"Unable to create a ephemerides file\n", "unable to create a ephemerides file\n"};
        case DEC_ERR_CREATE_MET: return {"Unable to create a met file\n", "unable to create a met file\n"};
        case DEC_ERR_FILE_NOT_FOUND: return {"File not found\n", "file not found\n"};
        case DEC_ERR_INIT_HEADER: return {"Error init header\n", "error init header\n"};
        case DEC_ERR_OPEN_OBS: return {"Unable to open obs file\n", "unable to open obs file\n"};
        // Also the text for standard exceptions for which `decode_job` has no closer code.
        case DEC_ERR_READ_OBS: return {"Error reading obs records\n", "error reading obs records\n"};
        case DEC_ERR_WRITE_OBS: return {"Error writing obs records\n", "error writing obs records\n"};
        case DEC_ERR_HEADER_CORRUPT: return {"Raw data header corrupt\n", "raw data header corrupt\n"};
        // `dispatch` returns this code too, for a type that it has no decoder for.
        case DEC_ERR_BAD_VERSION: return {"Raw data incorrect version\n", "raw data incorrect version\n"};
        case DEC_ERR_OPEN_ALMANAC: return {"Unable to open almanac file\n", "unable to open almanac file\n"};
        case DEC_ERR_OPEN_RINEX: return {"Unable to open rinex file\n", "unable to open rinex file\n"};
        case DEC_ERR_NO_EPHEMERIS_FILE: return {"No ephemeris file\n", "no ephemerides file\n"};
        // The code that `decode_job` gives when a job runs out of memory.
        case DEC_ERR_BUFFER: return {"Unable to allocate IOFBF\n", "unable to allocate IOFBF\n"};
        case DEC_ERR_RENAME_TRIMBLE: return {"Unable to rename Trimble files\n", "unable to rename Trimble files\n"};
        case DEC_ERR_NOT_TRIMBLE_NAME: return {"It's not a Trimble file name\n", "it's not a Trimble file name\n"};
        case DEC_ERR_NO_EPHEMERIS_DATA: return {"Could not find ephemeris data", "Could not find ephemeris data"};
        // GPS weeks count from early January 1980, and 5217 * 7 = 36519 days later is the last day
        // of 2079, so later weeks begin in 2080 or after.
        case DEC_ERR_WEEK_OUT_OF_RANGE:
            return {"GPS week after 5217: dates after 2079 cannot be converted\n",
                    "gps week after 5217: dates after 2079 cannot be converted\n"};
        case DEC_ERR_NO_WEEK:
            return {"No GPS week: the recording cannot be dated\n", "no gps week: the recording cannot be dated\n"};
        case DEC_ERR_NO_POSITION: return {"No position could be fixed\n", "no position could be fixed\n"};
        // Set by `decode_job` when a decoder succeeded but left no observations; a conversion to
        // RINEX is exempt.
        case DEC_ERR_NO_OBSERVATIONS:
            return {"no \".obs\" file: it holds no observations, or too few to keep\n",
                    "no \".obs\" file: it holds no observations, or too few to keep\n"};
        // With both texts null, the sink gets no message and the log line ends after the file's
        // name.
        default: return {};
    }
}

}  // namespace decoder
