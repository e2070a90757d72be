#pragma once

#include <cmath>

namespace converter {

/// The whole periods that `difference` must lose to lie within half a period of zero. It takes the place of a loop
/// that steps by one period, which a wild value would keep running.
inline double whole_periods(double difference, double period) {
    const double excess = std::abs(difference) - period / 2;
    return excess > 0 ? std::copysign(std::ceil(excess / period) * period, difference) : 0.0;
}

/// `value` moved by whole periods to within half a period of `expected`.
inline double fold_towards(double value, double expected, double period) {
    return value - whole_periods(value - expected, period);
}

/// The remainder from 0 up to `period`, also of a negative value.
inline double positive_remainder(double value, double period) {
    const double rest = std::fmod(value, period);
    return rest < 0 ? rest + period : rest;
}

}  // namespace converter
