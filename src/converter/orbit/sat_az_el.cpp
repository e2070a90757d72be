/*
 * Finds the range and direction from a receiver to a satellite. The satellite's place belongs to
 * the time of transmission, so the receiver is turned forward by the Earth's rotation during the
 * travel time. The unit vector is then split along the receiver's north, east and up, from which
 * the angles follow.
 */
#include "converter/orbit/sat_az_el.h"

#include <cmath>
#include <numbers>

#include "converter/orbit/gps_constants.h"

namespace converter {
namespace {

constexpr double kTypicalRange = 22500000.0;  // m
constexpr int kRotationPasses = 2;

}  // namespace

void CSatAzEl::Compute(const CGeoPosition& receiver, const CSatPosition& satellite) {
    obs::Xyz line{};
    range = kTypicalRange;
    // The turn depends on the range and the range on the turn. A first guess 3000 km off misplaces
    // a receiver on the equator by some 5 m; the second pass works from the computed range and
    // leaves far less than a millimetre.
    for (int pass = 0; pass < kRotationPasses; ++pass) {
        const double turn = range * CGpsConstants::earth_rate_over_c;
        const double sin_turn = std::sin(turn);
        const double cos_turn = std::cos(turn);
        line = {satellite.x - (receiver.x * cos_turn - receiver.y * sin_turn),
                satellite.y - (receiver.x * sin_turn + receiver.y * cos_turn), satellite.z - receiver.z};
        range = obs::norm(line);
    }
    // With both points in one place the line stays zero instead of becoming NaN.
    if (range != 0) {
        for (double& component : line) component /= range;
    }

    const auto [dx, dy, dz] = line;
    const double outward = dx * receiver.cos_lon + dy * receiver.sin_lon;
    north = dz * receiver.cos_lat - outward * receiver.sin_lat;
    east = dy * receiver.cos_lon - dx * receiver.sin_lon;
    up = dz * receiver.sin_lat + outward * receiver.cos_lat;

    const double horizontal = std::sqrt(north * north + east * east);
    elevation = horizontal != 0 ? std::atan2(up, horizontal) : std::numbers::pi / 2;
    azimuth = north != 0 ? std::atan2(east, north) : 0;
    // atan2 gives negative angles for the west: -1 rad becomes 5.28.
    if (azimuth < 0) azimuth += 2 * std::numbers::pi;
}

void CSatAzEl::ComputeAll(PerSatellite<CSatAzEl>& records, const CGeoPosition& receiver,
                          const PerSatellite<CSatPosition>& satellites, CSet set) {
    for (const int i : set) records[i].Compute(receiver, satellites[i]);
}

int CSatAzEl::GetHighest(const PerSatellite<CSatAzEl>& records, CSet set) {
    // In an empty set this is kNone, but the loop does not run and so never uses it as an index.
    int highest = set.GetFirst();
    for (const int i : set) {
        if (records[i].elevation > records[highest].elevation) highest = i;
    }
    return highest;
}

}  // namespace converter
