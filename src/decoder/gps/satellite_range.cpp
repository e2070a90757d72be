/*
 * Finds where a satellite was when it sent a signal, and its range, elevation and range rate as
 * seen from a receiver. The `transmit_` functions step back from the reception time by the
 * pseudorange and the satellite's clock offset, then hand the sending time to a `compute_`
 * function, which turns the position with the Earth and measures it. Orbits come from
 * `ephemeris_table`, and `light_time_cache` carries start values between calls. A satellite number
 * outside the table gives nothing, but an entry is evaluated whatever its health or age, so
 * callers must settle beforehand whether it serves.
 */
#include "decoder/gps/satellite_range.h"

#include <cmath>

#include "decoder/gps/constants.h"
#include "decoder/gps/ephemeris_table.h"

namespace decoder {
namespace {

constexpr int kMaxLightTimeSteps = 5;
// In this time the Earth's turn moves a satellite by about 0.2 mm, so further steps would gain
// nothing.
constexpr double kLightTimeTolerance = 1e-7;  // s

obs::Xyz difference(const obs::Xyz& a, const obs::Xyz& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double dot(const obs::Xyz& a, const obs::Xyz& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/// The satellite's position in the frame that the Earth has turned to when the signal arrives.
obs::Xyz position_at_reception(int satellite, const obs::Xyz& sent_from, const obs::Xyz& receiver) {
    // The number must already be checked, since it indexes the cache directly; the callers'
    // position lookup does that.
    double light_time = light_time_cache[satellite];
    obs::Xyz turned{};
    for (int step = 0; step < kMaxLightTimeSteps; ++step) {
        const double angle = kEarthRotationRate * light_time;
        // A rotation about the Earth's axis with the cosine taken as 1 and the sine as the angle.
        // At 0.075 s the angle is 5.5e-6 rad, which shifts the satellite by up to about 145 m and
        // leaves an error below 1 mm. Each step turns `sent_from` itself, so the angles do not add
        // up.
        turned = {sent_from[0] + angle * sent_from[1], sent_from[1] - angle * sent_from[0], sent_from[2]};
        const double found = obs::distance(turned, receiver) / kSpeedOfLight;
        if (std::abs(light_time - found) <= kLightTimeTolerance) break;
        light_time = found;
    }
    // What a damaged ephemeris gives would be no start value for the sound one that replaces it.
    light_time_cache[satellite] = light_time < 1 ? light_time : kTypicalLightTime;
    return turned;
}

// The seconds may fall below 0 with the week unchanged; `fold_week` brings them back into the week
// when the orbit is evaluated.
GpsEpoch earlier_by(const GpsEpoch& time, double seconds) {
    return {time.week, time.seconds - seconds};
}

template <class RangeAt>
std::optional<SatelliteRange> at_transmission(RangeAt range_at, double pseudorange, const obs::Xyz& receiver,
                                              int satellite, const GpsEpoch& time) {
    // The receiver's clock error is in both the time and the pseudorange and cancels, which leaves
    // the satellite's own clock reading at sending. For 21,000,000 m the step back is about 0.07
    // s.
    const GpsEpoch by_satellite_clock = earlier_by(time, pseudorange / kSpeedOfLight);
    const std::optional<double> clock = sat_clock(satellite, by_satellite_clock);
    if (!clock) return std::nullopt;
    // Taking off the offset turns the clock reading into GPS time. A satellite moves at nearly 4
    // km/s, so leaving out 1 ms would misplace it by almost 4 m.
    std::optional<SatelliteRange> result = range_at(satellite, earlier_by(by_satellite_clock, *clock), receiver);
    if (result) result->clock_offset = *clock;
    return result;
}

}  // namespace

// `at` throws for a number outside 1 to 64, so this check and those in the next three functions
// come first.
std::optional<obs::Xyz> sat_position(int satellite, const GpsEpoch& time) {
    if (!obs::is_satellite(satellite)) return std::nullopt;
    return ephemeris_table.at(satellite).position(time);
}

std::optional<SatelliteState> sat_position_velocity(int satellite, const GpsEpoch& time) {
    if (!obs::is_satellite(satellite)) return std::nullopt;
    return ephemeris_table.at(satellite).position_velocity(time);
}

std::optional<double> sat_clock(int satellite, const GpsEpoch& time) {
    if (!obs::is_satellite(satellite)) return std::nullopt;
    return ephemeris_table.at(satellite).clock_offset(time);
}

std::optional<double> sat_relativistic(int satellite, const GpsEpoch& time) {
    if (!obs::is_satellite(satellite)) return std::nullopt;
    return ephemeris_table.at(satellite).relativistic(time);
}

// `time` is when the signal was sent, not received. The clock offset in the result is left for
// `at_transmission` to fill in.
std::optional<SatelliteRange> compute_range(int satellite, const GpsEpoch& time, const obs::Xyz& receiver) {
    const std::optional<obs::Xyz> sent_from = sat_position(satellite, time);
    if (!sent_from) return std::nullopt;
    SatelliteRange result;
    result.position = position_at_reception(satellite, *sent_from, receiver);
    result.range = range_between(result.position, receiver);
    result.elevation_sine = zenith_cosine(result.position, receiver);
    return result;
}

std::optional<SatelliteRange> compute_range_rate(int satellite, const GpsEpoch& time, const obs::Xyz& receiver) {
    const std::optional<SatelliteState> state = sat_position_velocity(satellite, time);
    if (!state) return std::nullopt;
    // Only the position is turned to the reception frame; the velocity goes on as evaluated.
    return range_rate_between(position_at_reception(satellite, state->position, receiver), state->velocity, receiver);
}

std::optional<SatelliteRange> transmit_range(double pseudorange, const obs::Xyz& receiver, int satellite,
                                             const GpsEpoch& time) {
    return at_transmission(compute_range, pseudorange, receiver, satellite, time);
}

std::optional<SatelliteRange> transmit_range_rate(double pseudorange, const obs::Xyz& receiver, int satellite,
                                                  const GpsEpoch& time) {
    return at_transmission(compute_range_rate, pseudorange, receiver, satellite, time);
}

std::optional<SatelliteRange> transmit_range_corrected(double pseudorange, const obs::Xyz& receiver, int satellite,
                                                       const GpsEpoch& time) {
    // The satellite's clock offset is not removed from the time here, since the term hardly
    // changes within it. The term is only reported: neither the range nor `clock_offset` includes
    // it.
    const std::optional<double> relativistic =
        sat_relativistic(satellite, earlier_by(time, pseudorange / kSpeedOfLight));
    if (!relativistic) return std::nullopt;
    std::optional<SatelliteRange> result = transmit_range(pseudorange, receiver, satellite, time);
    if (result) result->relativistic = *relativistic;
    return result;
}

double range_between(const obs::Xyz& satellite, const obs::Xyz& receiver) {
    return obs::distance(satellite, receiver) - kSatelliteAntennaOffset;
}

SatelliteRange range_rate_between(const obs::Xyz& satellite, const obs::Xyz& satellite_velocity,
                                  const obs::Xyz& receiver, const obs::Xyz& receiver_velocity) {
    SatelliteRange result;
    result.position = satellite;
    result.velocity = satellite_velocity;
    result.range = range_between(satellite, receiver);
    result.elevation_sine = zenith_cosine(satellite, receiver);
    // The relative velocity along the line of sight, positive while the distance grows.
    result.range_rate =
        dot(difference(satellite_velocity, receiver_velocity), difference(satellite, receiver)) / result.range;
    return result;
}

// The vertical is the line from the Earth's centre through the receiver, not the ellipsoid's
// normal. The result is 1 overhead, 0 at the horizon and negative below it.
double zenith_cosine(const obs::Xyz& satellite, const obs::Xyz& receiver) {
    const obs::Xyz sight = difference(satellite, receiver);
    const double lengths = obs::norm(sight) * obs::norm(receiver);
    // A receiver at the Earth's centre has no vertical, and the division would give no number.
    return lengths > 0 ? dot(receiver, sight) / lengths : 0;
}

}  // namespace decoder
