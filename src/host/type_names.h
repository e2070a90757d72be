#pragma once

#include <optional>
#include <string_view>

#include "protocol/decode_types.h"

namespace host {

/// The numbers that --type takes run from 1 to this; 14 converts ".obs" files, and 16 takes every format.
inline constexpr int kLastType = DT_VARNEL_QTRN;

/// The name of a format for --type.
std::string_view type_name(int type);

/// A format's number or name, in any letter case.
std::optional<DEC_TYPE> parse_type(std::string_view text);

}  // namespace host
