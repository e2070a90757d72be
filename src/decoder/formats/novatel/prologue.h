#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "io/file_reader.h"

namespace decoder::novatel {

/// How tagged recordings and their ephemeris files begin: a title, ended by the MS-DOS end-of-file mark so that
/// typing the file shows no more, and a signature.
struct Prologue {
    std::string signature;           ///< eight bytes, of which the last tells the kind of file
    std::int64_t content_start = 0;  ///< file offset
};

/// Looks at the start of a file without consuming it.
std::optional<Prologue> peek_prologue(io::FileReader& file);

}  // namespace decoder::novatel
