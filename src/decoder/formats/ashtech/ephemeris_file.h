#pragma once

#include <optional>
#include <variant>

#include "decoder/gps/ephemeris.h"
#include "decoder/toolkit/glonass_nav_writer.h"
#include "decoder/toolkit/input.h"

namespace decoder::ashtech {

using Ephemeris = std::variant<BroadcastEphemeris, GlonassEphemeris>;

/// The next record of an E file that is whole and has a possible satellite and week; nothing at the end of the file.
std::optional<Ephemeris> find_ephemeris(Input& input);

}  // namespace decoder::ashtech
