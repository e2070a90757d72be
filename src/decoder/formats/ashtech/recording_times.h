#pragma once

#include <optional>
#include <vector>

#include "decoder/gps/gps_epoch.h"

namespace decoder::ashtech {

/// Which times of an E file's records are those of its recording. A damaged record may state any week or time, so a
/// record that lies more than a day from every other stands apart; the rest are the recording's, also across a pause
/// of days.
class RecordingTimes {
public:
    explicit RecordingTimes(std::vector<GpsEpoch> times);

    /// The earliest time of the group, which dates the first epoch however long the recording lasts; nothing when
    /// there are no times.
    const std::optional<GpsEpoch>& agreed() const { return agreed_; }

    bool stands_apart(const GpsEpoch& time) const;

private:
    std::optional<GpsEpoch> agreed_;
    std::vector<double> kept_;  ///< seconds since the origin of GPS time, in order
};

}  // namespace decoder::ashtech
