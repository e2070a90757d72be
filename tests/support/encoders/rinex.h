#pragma once

#include "support/formats.h"

namespace support {

/// RINEX 2.11 observations with six types, so two lines a satellite.
Format rinex_format();

}  // namespace support
