#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

/// Conversions of numbers that came from a file, where a plain cast of a wild value would be undefined.
namespace io {

/// Truncates towards zero and stops at the limits of Integer; not-a-number gives 0.
template <class Integer>
Integer saturate(double value) {
    static_assert(std::is_integral_v<Integer>);
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}

/// Rounds to single precision; a value beyond its range becomes infinite.
inline float to_float(double value) {
    using Limits = std::numeric_limits<float>;
    if (std::abs(value) > Limits::max()) return value < 0 ? -Limits::infinity() : Limits::infinity();
    return static_cast<float>(value);
}

}  // namespace io
