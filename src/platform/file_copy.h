#pragma once

#include <cstdio>
#include <string_view>

namespace platform {

/// Writes the bytes of a file to the stream and flushes it. False when a read or a write fails.
[[nodiscard]] bool append_file(std::string_view source, std::FILE* target);

/// An existing destination is replaced only by a complete copy, and keeps its permissions. False on any failure,
/// and when both paths lead to one file.
[[nodiscard]] bool copy_file(std::string_view source, std::string_view destination);

}  // namespace platform
