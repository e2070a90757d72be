#pragma once

#include <optional>

#include "decoder/gps/ephemeris.h"

/// Satellites of `ephemeris_table` as a receiver sees them. Each operation gives nothing for a number outside 1 to
/// 64, and none asks whether the entry is valid. Positions are Earth-fixed, in metres.
namespace decoder {

std::optional<obs::Xyz> sat_position(int satellite, const GpsEpoch& time);
std::optional<SatelliteState> sat_position_velocity(int satellite, const GpsEpoch& time);
std::optional<double> sat_clock(int satellite, const GpsEpoch& time);
std::optional<double> sat_relativistic(int satellite, const GpsEpoch& time);

/// Every range is this much shorter than the distance to the satellite's centre of mass, in metres.
inline constexpr double kSatelliteAntennaOffset = 0.886;

struct SatelliteRange {
    double range = 0;           ///< m
    double elevation_sine = 0;  ///< above the plane at right angles to the receiver's position vector
    obs::Xyz position{};        ///< of the satellite, in the Earth's orientation at reception
    obs::Xyz velocity{};        ///< m/s; from the operations that give a rate
    double range_rate = 0;      ///< m/s; likewise
    double clock_offset = 0;    ///< s; from the operations that take a pseudorange
    double relativistic = 0;    ///< s; from `transmit_range_corrected`
};

/// For a signal sent at `time`, allowing for the Earth's rotation while it travels.
std::optional<SatelliteRange> compute_range(int satellite, const GpsEpoch& time, const obs::Xyz& receiver);
std::optional<SatelliteRange> compute_range_rate(int satellite, const GpsEpoch& time, const obs::Xyz& receiver);

/// For a signal received at `time` by the receiver's clock: the pseudorange tells when it was sent.
std::optional<SatelliteRange> transmit_range(double pseudorange, const obs::Xyz& receiver, int satellite,
                                             const GpsEpoch& time);
std::optional<SatelliteRange> transmit_range_rate(double pseudorange, const obs::Xyz& receiver, int satellite,
                                                  const GpsEpoch& time);
std::optional<SatelliteRange> transmit_range_corrected(double pseudorange, const obs::Xyz& receiver, int satellite,
                                                       const GpsEpoch& time);

/// From given positions and velocities, as they stand.
double range_between(const obs::Xyz& satellite, const obs::Xyz& receiver);
SatelliteRange range_rate_between(const obs::Xyz& satellite, const obs::Xyz& satellite_velocity,
                                  const obs::Xyz& receiver, const obs::Xyz& receiver_velocity = {});

/// The cosine of the angle between the receiver's position vector and the line of sight; 0 at the Earth's centre.
double zenith_cosine(const obs::Xyz& satellite, const obs::Xyz& receiver);

}  // namespace decoder
