/*
 * Holds one point in Cartesian and geodetic form at once: either setter derives the other form,
 * the sines and cosines and the two radii. Geodetic to Cartesian is a closed formula, while the
 * way back iterates for the latitude. The shifts go through the setters, which keeps the two forms
 * in step.
 */
#include "converter/orbit/geo_position.h"

#include <cmath>
#include <numbers>

#include "converter/orbit/gps_constants.h"

namespace converter {
namespace {

using K = CGpsConstants;

constexpr double kHeightTolerance = 0.001;  // m
/// Near the surface four steps are enough; near the centre of the Earth the iteration does not settle.
constexpr int kMaxLatitudeSteps = 100;

double prime_vertical_at(double sin_lat) {
    return K::a / std::sqrt(1 - K::e2 * sin_lat * sin_lat);
}

}  // namespace

CGeoPosition::CGeoPosition() {
    SetGeodetic(0, 0, 0);
}

// Reads sin_lat, cos_lat and h, so a setter must have them in place before the call.
void CGeoPosition::derive_radii() {
    const double n = prime_vertical_at(sin_lat);
    radius_north = n * K::one_minus_e2 / (1 - K::e2 * sin_lat * sin_lat) + h;
    radius_east = (h + n) * cos_lat;
}

void CGeoPosition::SetGeodetic(double new_lat, double new_lon, double new_h) {
    lat = new_lat;
    lon = new_lon;
    h = new_h;
    sin_lat = std::sin(lat);
    cos_lat = std::cos(lat);
    sin_lon = std::sin(lon);
    cos_lon = std::cos(lon);
    derive_radii();
    x = radius_east * cos_lon;
    y = radius_east * sin_lon;
    z = (h + prime_vertical_at(sin_lat) * K::one_minus_e2) * sin_lat;
}

/// Iterates on zeta, the height above the point where the ellipsoid's normal meets the rotation axis.
void CGeoPosition::derive_latitude(double axis_distance_squared) {
    const auto sine_at = [&](double zeta) { return zeta / std::sqrt(zeta * zeta + axis_distance_squared); };
    double zeta = z;
    for (int step = 0; step < kMaxLatitudeSteps; ++step) {
        const double before = zeta;
        const double s = sine_at(zeta);
        zeta = s * K::e2 * prime_vertical_at(s) + z;
        if (std::abs(zeta - before) < kHeightTolerance) break;
    }
    sin_lat = sine_at(zeta);
    // Very near the axis the sine rounds to 1, and the pole's values are then set outright.
    const bool at_pole = std::abs(sin_lat) >= 1;
    cos_lat = at_pole ? 0 : std::sqrt(1 - sin_lat * sin_lat);
    lat = at_pole ? sin_lat * std::numbers::pi / 2 : std::atan2(sin_lat, cos_lat);
    // zeta / sin_lat is the length of the normal from the axis to the point. It needs a sine other
    // than 0, which is why SetXYZ keeps z == 0 away from here.
    h = zeta / sin_lat - prime_vertical_at(sin_lat);
}

void CGeoPosition::SetXYZ(double new_x, double new_y, double new_z) {
    x = new_x;
    y = new_y;
    z = new_z;
    lon = std::atan2(y, x);
    sin_lon = std::sin(lon);
    cos_lon = std::cos(lon);
    const double axis_distance_squared = x * x + y * y;
    if (z == 0) {
        lat = sin_lat = 0;
        cos_lat = 1;
        h = std::sqrt(axis_distance_squared) - K::a;
    } else {
        derive_latitude(axis_distance_squared);
    }
    derive_radii();
}

void CGeoPosition::ShiftXYZ(double dx, double dy, double dz) {
    SetXYZ(x + dx, y + dy, z + dz);
}

// Metres over a radius give an angle: from latitude 0 and height 0, 100 m north is 100 / 6335439 =
// 0.0000158 rad. The radii are those of the starting point, so the result is good for short moves.
void CGeoPosition::ShiftNEU(double dn, double de, double du) {
    SetGeodetic(lat + dn / radius_north, lon + de / radius_east, h + du);
}

}  // namespace converter
