#pragma once

#include <cstdint>
#include <optional>

#include "decoder/gps/gps_epoch.h"
#include "io/bytes.h"
#include "obs/records.h"

namespace decoder::novatel {

struct EpochHead {
    GpsEpoch time;
    bool has_second_frequency = false;
};

/// Appends the satellites of an observation message to `epoch`. Nothing for a message of another kind, and for one
/// that is damaged or that the receiver marks as unusable; `epoch` may then hold part of it.
std::optional<EpochHead> parse_epoch(std::uint32_t number, io::Bytes body, obs::ObsRecord& epoch);

}  // namespace decoder::novatel
