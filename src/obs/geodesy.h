#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace obs {

/// Earth-centred, Earth-fixed X, Y, Z in metres.
using Xyz = std::array<double, 3>;

/// A place on the WGS-84 ellipsoid.
struct Geodetic {
    double latitude_deg = 0;
    double longitude_deg = 0;
    double height_m = 0;
};

inline constexpr double kWgs84SemiMajorAxis = 6378137.0;  ///< m

constexpr double rad_to_deg(double radians) {
    return radians / std::numbers::pi * 180.0;
}
constexpr double deg_to_rad(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

inline double norm(const Xyz& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}
inline double distance(const Xyz& a, const Xyz& b) {
    return norm({a[0] - b[0], a[1] - b[1], a[2] - b[2]});
}

Xyz geodetic_to_xyz(const Geodetic& place);

/// Bowring's closed form (1976). The longitude is in [-180, 180], and 0 on the polar axis.
Geodetic xyz_to_geodetic(const Xyz& xyz);

}  // namespace obs
