#pragma once

#include <string>
#include <vector>

#include "obs/header.h"

namespace decoder::rinex {

/// One observable of a ".obs" file that goes into the RINEX file.
struct WrittenType {
    char kind;  ///< 'C' for any code, 'L' for a carrier, 'D' for a Doppler
    int index;  ///< among the slot's values of that kind
    const char* name;
};

/// Codes, then carriers, then Dopplers. Of three or more carriers or Dopplers the one of the C/A code is left out,
/// since RINEX 2 has one name for it and for that of the P code.
std::vector<WrittenType> written_types(const obs::OBSERVATION_HEADER& header);

/// "G01" to "G37", then "R01" to "R33"; empty for other numbers.
std::string rinex_sat_name(int satellite);

}  // namespace decoder::rinex
