#pragma once

#include <string_view>

#include "protocol/decode_types.h"

namespace decoder::TypeDetector {

/// The format of a file, from its first bytes or lines and for some formats its name; DT_NONE when no probe knows it
/// or it cannot be read.
DEC_TYPE detect(std::string_view path);

/// Whether a Magnavox text observation may end in a blank instead of a sign. On at load.
void set_magnavox_blank_accepted(bool accepted);

}  // namespace decoder::TypeDetector
