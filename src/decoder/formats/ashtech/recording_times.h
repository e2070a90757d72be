#pragma once

#include <optional>
#include <vector>

#include "decoder/gps/gps_epoch.h"

namespace decoder::ashtech {

/// Which times of an E file's records are those of its recording. A damaged record may state any week or time, so
/// the recording's are the largest group of times that follow one another with no gap above a day; a record whose
/// time lies outside that group stands apart. Of two groups as large, the earlier is taken.
class RecordingTimes {
public:
    explicit RecordingTimes(std::vector<GpsEpoch> times);

    /// The time in the middle of the group, which dates the recording; nothing when there are no times.
    const std::optional<GpsEpoch>& agreed() const { return agreed_; }

    bool stands_apart(const GpsEpoch& time) const;

private:
    std::optional<GpsEpoch> agreed_;
    GpsEpoch first_;
    GpsEpoch last_;
};

}  // namespace decoder::ashtech
