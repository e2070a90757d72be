#pragma once

#include <string>
#include <string_view>

#include "support/encoders/sync_blocks.h"
#include "support/formats.h"

namespace support {

/// Two frequencies, one occupation.
Format zeiss_format();

namespace zeiss {

/// Of the orbit companion ".ORB".
std::string ephemeris_block(const Orbit& orbit);
std::string epoch_block(const SkyEpoch& epoch, unsigned flags = kAllLocked, double lock_time = 100);
/// The dilutions are 2 and 1.5.
std::string navigation_block(const SkyEpoch& epoch, const Vector3& position, int status = 0);
std::string occupation_block(int week, double start, std::string_view site, double antenna_height = 0,
                             std::string_view text = "");
/// Of version "V2.10 Nov 97", with an elevation cut-off of 10 degrees.
std::string receiver_block(std::string_view type);

}  // namespace zeiss
}  // namespace support
