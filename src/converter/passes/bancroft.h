#pragma once

#include <array>
#include <optional>
#include <span>

#include "obs/geodesy.h"

namespace converter {

/// A satellite's x, y, z and its pseudorange, or the receiver's x, y, z and its clock term, all in metres.
using SpaceTime = std::array<double, 4>;

/// The receiver's position in closed form, after Bancroft, "An algebraic solution of the GPS equations" (1985).
/// Nothing when the four or more satellites fix no finite point.
std::optional<obs::Xyz> bancroft_position(std::span<const SpaceTime> satellites);

}  // namespace converter
