#pragma once

#include <cstdio>

#include "obs/header.h"

namespace decoder::rinex {

/// False when the write fails.
[[nodiscard]] bool write_rinex_obs_header(std::FILE* file, const obs::OBSERVATION_HEADER& header);

}  // namespace decoder::rinex
