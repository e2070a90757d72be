/*
 * Checks a header in a fixed order, week, last week, position and then its own validation, and the
 * first failure decides which error code is thrown.
 */
#include "decoder/toolkit/readable_header.h"

#include <cmath>
#include <cstdarg>

#include "decoder/toolkit/decode_run.h"
#include "obs/calendar.h"
#include "platform/format.h"

namespace decoder {
namespace {

/// Validation's message function carries no context.
std::string* findings = nullptr;

int note_finding(const char* pattern, ...) {
    std::va_list values;
    va_start(values, pattern);
    *findings += (findings->empty() ? "" : " ") + platform::vformat(pattern, values);
    va_end(values);
    return 0;
}

}  // namespace

void require_readable(const obs::OBSERVATION_HEADER& header, const MissingReasons& why) {
    if (header.gps_week <= 0 || header.gps_week == obs::kUnsetWeek) throw Failure(DEC_ERR_NO_WEEK, why.week);
    // The last epoch may lie weeks after the start of the header's.
    if (header.gps_week + std::floor(header.end / obs::kSecondsPerWeek) > obs::kMaxWeek) {
        // The end counts seconds from the start of the header's week, so 1209600 moves the week
        // tested on by two.
        throw Failure(DEC_ERR_WEEK_OUT_OF_RANGE);
    }
    if (!obs::is_valid_position(header.position)) throw Failure(DEC_ERR_NO_POSITION, why.position);

    std::string found;
    // note_finding writes through this pointer unchecked, so it must be set before validate runs;
    // it is cleared afterwards because found is local.
    findings = &found;
    const bool valid = header.validate(note_finding, ';');
    findings = nullptr;
    if (!found.empty()) found.pop_back();
    if (!valid) throw Failure(DEC_ERR_WRITE_OBS, "its header would not be read: " + found);
}

}  // namespace decoder
