#pragma once

#include <array>
#include <bitset>

#include "decoder/gps/ephemeris.h"
#include "obs/records.h"
#include "obs/satellites.h"

namespace decoder {

/// The latest ephemeris of each satellite, kept for as long as the library is loaded: a rover file without
/// ephemerides gets its fix from those of the base station's file.
///
/// The table knows which entries the present file supplied. One left by an earlier file gives way to the file's own,
/// and serves only for times within half a day of it.
class EphemerisTable {
public:
    /// Where satellite numbers above 64 go.
    static constexpr int kSpareSatellite = 36;

    /// Turns all entries into ones left by an earlier file. Called before each job.
    void begin_file();

    /// Stores a complete record as the present file's own. A satellite number below 1 drops it and gives false.
    bool store(const BroadcastEphemeris& ephemeris);

    /// The satellite's entry for filling in place; to look, use `find`. The entry becomes the present file's own,
    /// and is cleared first if it was not. What is put there for a number below 1 is dropped.
    BroadcastEphemeris& claim(int satellite);

    /// Whether the present file supplied an ephemeris of the satellite.
    bool has_own(int satellite) const { return obs::is_satellite(satellite) && own_[satellite - 1]; }

    /// The ephemeris that serves the satellite at `time`, or null. Without a known week, the age of one that an
    /// earlier file left cannot be told, and it does not serve.
    BroadcastEphemeris* find(int satellite, const GpsEpoch& time);

    /// Whether the satellite's entry, whoever filled it, lies within half a day of `time`: after a pause of days the
    /// table holds the orbits heard after it, which serve no epoch before it.
    bool is_current(int satellite, const GpsEpoch& time) const;

    /// Whether the orbits held serve `epoch`, whose time counts from the start of `week`: each of its satellites that
    /// has one has one that `is_current`.
    bool serves(const obs::ObsRecord& epoch, int week);

    /// The entry of a satellite from 1 to 64, whoever filled it; `prn` is 0 if nobody did.
    BroadcastEphemeris& at(int satellite) { return slots_.at(satellite - 1); }

private:
    std::array<BroadcastEphemeris, obs::MAX_OBS_SAT> slots_;
    std::bitset<obs::MAX_OBS_SAT> own_;
    BroadcastEphemeris dropped_;
};

extern EphemerisTable ephemeris_table;

inline BroadcastEphemeris& ephemeris_slot(int satellite) {
    return ephemeris_table.claim(satellite);
}

/// For each satellite number, the last light time found in seconds: the start value of the next iteration.
using LightTimeCache = std::array<double, obs::MAX_OBS_SAT + 1>;
inline constexpr double kTypicalLightTime = 0.075;
extern LightTimeCache light_time_cache;

}  // namespace decoder
