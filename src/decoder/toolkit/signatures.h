#pragma once

#include "io/bytes.h"

/// Marks at the start of a file that both the detection and a decoder look for.
namespace decoder {

inline constexpr std::size_t kVarnelProbeSize = 30;
inline constexpr std::size_t kSaabHeaderSize = 64;

/// Whether the first 30 bytes hold a whole VVAR text record: "!R,...", CR LF.
bool starts_vvar_text(io::Bytes start);

/// Whether the first 64 bytes are the header of the first file of a Saab raw recording.
bool starts_saab_recording(io::Bytes start);

}  // namespace decoder
