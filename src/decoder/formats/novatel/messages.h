#pragma once

#include <cstdint>

#include "decoder/gps/gps_epoch.h"
#include "decoder/toolkit/sync_blocks.h"
#include "io/byte_reader.h"

namespace decoder::novatel {

/// The numbers of the binary messages that are read.
enum MessageNumber : std::uint32_t {
    kPosition = 1,
    kClock = 2,
    kMarkPosition = 5,
    kRange = 11,
    kRawEphemeris = 14,
    kRawAlmanac = 15,
    kAlmanac = 18,
    kChannelRange = 32,
    kCompressedRange = 33,

    // Those of tagged recordings.
    kCompressedEpoch = 65,
    kEpochInHundredths = 10000,
    kEpochInThousandths = 10001,
    kSiteRecord = 15100,
    kSiteInformation = 15300,
    kDualEpoch = 25001,
};

inline constexpr std::size_t kSiteRecordSize = 28;
inline constexpr std::size_t kSiteInformationSize = 53;

// Ticks in a second.
inline constexpr double kHundredths = 100;
inline constexpr double kThousandths = 1000;

/// A 16-bit week and a 32-bit count of ticks.
inline GpsEpoch read_week_and_ticks(io::ByteReader& in, double ticks_per_second) {
    const int week = in.le<std::uint16_t>();
    return {week, in.le<std::uint32_t>() / ticks_per_second};
}

/// Consumes the message that `blocks` stands at and gives its body (see SyncBlocks::take). The size follows from the
/// message's layout; the byte count of the head serves for the messages whose layout is not known.
io::Bytes take_message(SyncBlocks& blocks, const BlockHead& head);

}  // namespace decoder::novatel
