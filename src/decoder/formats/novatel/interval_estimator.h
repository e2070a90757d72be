#pragma once

#include <cmath>
#include <optional>

#include "io/narrow.h"
#include "obs/header.h"

namespace decoder::novatel {

/// The smallest epoch spacing that keeps coming back, so that one log asked for out of turn does not set it.
class IntervalEstimator {
public:
    void add(double time) {
        const float step = previous_ ? io::to_float(time - *previous_) : 0;
        previous_ = time;
        if (step >= estimate_ || step <= kShortestStep) return;
        if (std::abs(step - candidate_) >= kTolerance) {
            candidate_ = step;
            repeats_ = 0;
        } else if (++repeats_ >= kRepeatsNeeded) {
            estimate_ = step;
        }
    }

    /// In seconds; obs::kUnsetInterval until a spacing has come back often enough.
    float estimate() const { return estimate_; }

private:
    static constexpr float kShortestStep = 1e-6F;
    static constexpr float kTolerance = 0.05F;
    static constexpr int kRepeatsNeeded = 5;

    std::optional<double> previous_;
    float estimate_ = obs::kUnsetInterval;
    float candidate_ = 0;
    int repeats_ = 0;
};

}  // namespace decoder::novatel
