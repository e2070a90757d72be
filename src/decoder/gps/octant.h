#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

#include "io/narrow.h"

namespace decoder {

struct SinCos {
    double sin;
    double cos;
};

struct CosSin {
    double cos;
    double sin;
};

/// Sine and cosine of an angle in radians for one trigonometric call. The smaller of the two is computed, so that
/// the square root which gives the other loses no precision.
inline SinCos sincos_octant(double angle) {
    const auto other = [](double value) { return std::sqrt(1 - value * value); };
    const auto octant = io::saturate<std::int64_t>(angle * (4 * std::numbers::inv_pi)) % 8;
    const auto magnitude = std::abs(octant);
    if (magnitude == 0 || magnitude == 7 || magnitude == 3 || magnitude == 4) {
        const double sine = std::sin(angle);
        return {sine, magnitude == 3 || magnitude == 4 ? -other(sine) : other(sine)};
    }
    const double cosine = std::cos(angle);
    const bool below_axis = octant >= 5 || octant == -1 || octant == -2;
    return {below_axis ? -other(cosine) : other(cosine), cosine};
}

inline CosSin cossin_octant(double angle) {
    const SinCos pair = sincos_octant(angle);
    return {pair.cos, pair.sin};
}

}  // namespace decoder
