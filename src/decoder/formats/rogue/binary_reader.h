#pragma once

#include <optional>

#include "decoder/formats/rogue/records.h"
#include "decoder/toolkit/input.h"

namespace decoder::rogue {

/// Whether the first bytes of a file mark it as binary (TBI).
bool starts_binary_file(io::Bytes start);

/// The next record of a binary file that says something of use; nothing at the end of the file. A record is known by
/// its type and length bytes, and anything else is passed over byte by byte.
std::optional<Record> read_binary_record(Input& input);

}  // namespace decoder::rogue
