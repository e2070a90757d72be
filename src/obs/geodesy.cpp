/*
 * Converts between geodetic places on the WGS-84 ellipsoid and Earth-centred coordinates, without
 * iteration either way; the constants describe one ellipsoid and must change together, or a place
 * no longer survives the round trip.
 */
#include "obs/geodesy.h"

namespace obs {
namespace {

constexpr double kA = kWgs84SemiMajorAxis;
constexpr double kB = 6356752.3142;
constexpr double kE2 = 0.00669437999013;
constexpr double kOneMinusE2 = 0.99330562000987;
constexpr double kE2TimesA = 42697.67270710779;
constexpr double kSecondE2TimesB = 42841.31151296818;
constexpr double kBOverA = 0.996647189328169;

double cube(double x) {
    return x * x * x;
}

}  // namespace

Xyz geodetic_to_xyz(const Geodetic& place) {
    const double latitude = deg_to_rad(place.latitude_deg);
    const double longitude = deg_to_rad(place.longitude_deg);
    const double sin_latitude = std::sin(latitude);
    // The distance from the surface to the polar axis along the ellipsoid's normal: kA on the
    // equator, more towards the poles.
    const double normal = kA / std::sqrt(1 - kE2 * sin_latitude * sin_latitude);
    const double from_axis = (normal + place.height_m) * std::cos(latitude);
    return {from_axis * std::cos(longitude), from_axis * std::sin(longitude),
            (normal * kOneMinusE2 + place.height_m) * sin_latitude};
}

Geodetic xyz_to_geodetic(const Xyz& xyz) {
    const auto [x, y, z] = xyz;
    const double p = std::sqrt(x * x + y * y);
    // On the polar axis the height counts from the pole: z = -6356762.3142 gives latitude -90 and
    // height 10.
    if (p < 1e-20) return {z >= 0 ? 90.0 : -90.0, 0, std::abs(z) - kB};

    const double theta = std::atan2(z * kA, p * kB);
    const double rise = z + kSecondE2TimesB * cube(std::sin(theta));
    const double run = std::abs(p - kE2TimesA * cube(std::cos(theta)));

    // The height is the distance to the foot point, found by its reduced latitude.
    const double beta = std::atan2(rise * kBOverA, run);
    const double dp = p - kA * std::cos(beta);
    const double dz = z - kB * std::sin(beta);
    const double height = std::sqrt(dp * dp + dz * dz);
    // The root has lost the sign: a place nearer the axis than its foot point lies below the
    // ellipsoid.
    return {rad_to_deg(std::atan2(rise, run)), rad_to_deg(std::atan2(y, x)), dp < 0 ? -height : height};
}

}  // namespace obs
