#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "decoder/formats/varnel/text_records.h"
#include "decoder/gps/single_point.h"
#include "obs/records.h"

namespace decoder::varnel {

/// The receiver measures each satellite at its own instant, and by its own clock. This brings an epoch to GPS time
/// and to the instant of its first satellite, which takes a fix and each satellite's range rate.
///
/// A record's time is when its signals were sent, but the fix takes it for when they arrived. That puts the position
/// off by about 100 m. The error of the clock is the same in all values of an epoch and in its time, and does no harm.
class EpochReduction {
public:
    /// Fills `epoch`, whose time is set, with the usable measurements and moves its time on by the first one's
    /// time of flight. The fix becomes the header's position. False without a fix.
    bool reduce(std::span<const Measurement> measurements, obs::ObsRecord& epoch, obs::OBSERVATION_HEADER& header);

private:
    struct Phase {
        double time;
        double cycles;
    };

    /// In m/s, from the carrier of the satellite's last measurement; 0 when there is none.
    double next_range_rate(const Measurement& measurement, double time);

    std::array<std::optional<Phase>, obs::MAX_OBS_SAT> previous_;
    std::vector<double> range_rates_;  ///< for each slot of the epoch
    ApproxPosition fix_;
};

}  // namespace decoder::varnel
