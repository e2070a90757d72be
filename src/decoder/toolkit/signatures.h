#pragma once

#include "io/bytes.h"

/// Marks at the start of a file that both the detection and a decoder look for.
namespace decoder {

inline constexpr std::size_t kVarnelProbeSize = 30;

/// Whether the first 30 bytes hold a whole VVAR text record: "!R,...", CR LF.
bool starts_vvar_text(io::Bytes start);

}  // namespace decoder
