#pragma once

#include <string>

#include "obs/header.h"

namespace decoder {

/// Why a recording may lack what every ".obs" header must hold, in words, for the failure that says so. A decoder
/// that knows more than these defaults says it: "e0005a94.076 holds no GPS ephemeris".
struct MissingReasons {
    std::string week = "none of its records gives the week";
    std::string position = "none of its records gives one, and no ephemeris gave a fix";
};

/// Throws Failure(DEC_ERR_NO_WEEK) or Failure(DEC_ERR_NO_POSITION) when `header` lacks a week or a position,
/// Failure(DEC_ERR_WEEK_OUT_OF_RANGE) when its last epoch lies after obs::kMaxWeek, and Failure(DEC_ERR_WRITE_OBS) with
/// the findings when the record reader would refuse it for another reason. Week 0 counts as none: it is what a decoder
/// is left with when nothing dated the recording.
void require_readable(const obs::OBSERVATION_HEADER& header, const MissingReasons& why);

}  // namespace decoder
