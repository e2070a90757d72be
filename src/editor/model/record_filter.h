#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace editor {

/// By how much an epoch may miss a span and still belong to it, in seconds.
inline constexpr double kEpochTolerance = 0.25;
/// By how much a record may miss the decimation grid on either side, in seconds.
inline constexpr double kGridTolerance = 0.01;

/// Seconds of week from `from` to `to`, both included. Unlimited until a limit is set.
struct TimeWindow {
    double from = -std::numeric_limits<double>::infinity();
    double to = std::numeric_limits<double>::infinity();

    bool excludes(double time) const { return time < from || time > to; }
};

/// Chooses records by their times. As constructed, it passes them all.
struct RecordFilter {
    /// Leaves out what lies before the span that starts at `start`.
    void trim_start(double start) {
        epochs.from = std::max(epochs.from, start - kEpochTolerance);
        others.from = std::max(others.from, start);
    }

    /// Leaves out what lies behind the span that ends at `end`.
    void trim_end(double end) {
        epochs.to = std::min(epochs.to, end + kEpochTolerance);
        others.to = std::min(others.to, end);
    }

    bool is_in_span(double time, bool is_epoch) const { return !(is_epoch ? epochs : others).excludes(time); }

    bool is_on_grid(double time) const {
        return grid_step <= 0 || std::abs(std::remainder(time - grid_origin, grid_step)) <= kGridTolerance;
    }

    TimeWindow epochs;
    TimeWindow others;       ///< navigation and event records
    double grid_origin = 0;  ///< seconds of week
    double grid_step = 0;    ///< s; 0 does not decimate
};

}  // namespace editor
