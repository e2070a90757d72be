#pragma once

#include <optional>

#include "decoder/formats/magnavox/records.h"
#include "obs/records.h"

namespace decoder::magnavox {

/// Turns signal times into ranges, also for a receiver whose clock is seconds or days away from GPS time.
class RangeOffsets {
public:
    /// In metres. One of the two times may have passed the end of the week before the other.
    double range(const SignalTimes& times) const;

    /// Takes the whole milliseconds of such a clock out of an epoch that has a value beyond 1e9, and out of its time.
    /// The first satellite of the first such epoch sets them for the file.
    void reduce(obs::ObsRecord& epoch);

private:
    struct Offsets {
        double milliseconds = 0;
        double cycles = 0;
    };
    std::optional<Offsets> offsets_;
};

}  // namespace decoder::magnavox
