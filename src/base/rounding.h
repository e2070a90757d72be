#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace base {

/// Truncates. Unlike a cast it is defined for every value: it stops at the limits, and NaN gives 0.
inline int to_int(double value) {
    constexpr double kLimit = std::numeric_limits<int>::max();
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

/// Halves go up, also below zero.
inline double round_to(double value, int decimals) {
    const double factor = std::pow(10.0, decimals);
    return std::floor(value * factor + 0.5) / factor;
}

}  // namespace base
