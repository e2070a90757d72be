#pragma once

#include "support/formats.h"

namespace support::rogue {

/// What a receiver says beside the measurements of a satellite.
struct Tracking {
    bool cross_correlated = false;
    bool lock_lost = false;
    int signal = 450;
};

/// The records of a TurboRogue's text or binary output.
struct Dialect {
    const char* name;
    std::string start;  ///< what the detection looks for
    std::string (*site)(const std::string& name, double antenna_height, const Vector3& position);
    std::string (*observation)(int week, double seconds, const Signal& signal, const Tracking& tracking);
    std::string (*solution)(int week, double seconds, const Vector3& position, double deviation);
    std::string (*ephemeris)(const Orbit& orbit);

    /// The new ephemerides and the observations.
    std::string epoch(const SkyEpoch& epoch, const Tracking& tracking = {}) const;
};

const Dialect& text();
const Dialect& binary();

std::string binary_almanac(const Almanac& almanac);

// The text of the older receivers.
std::string old_header(const Vector3& position, const std::string& antenna_height = "152.4 CM ");
std::string old_observation(int week, double seconds, const Signal& signal);

Format text_format();
Format binary_format();
Format old_format();

}  // namespace support::rogue
