#pragma once

#include "decoder/toolkit/observation_output.h"

/// What the outputs of both Rogue decoders start from.
namespace decoder::rogue {

inline constexpr OutputRules kOutputRules{
    .temporary_name = "TEMP@OBS", .slope_needs_height = true, .keep_short_pieces = true};
inline constexpr const char* kNavigationTemporary = "TEMP@BRD";

/// A TurboRogue with P1 and P2, at a point named after the file.
obs::OBSERVATION_HEADER default_header(const DecodeJob& job, const DecodeRun& run);

}  // namespace decoder::rogue
