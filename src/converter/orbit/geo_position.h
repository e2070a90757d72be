#pragma once

#include "platform/export.h"

namespace converter {

/// One point, kept in Cartesian and in geodetic form (WGS-84). Read the fields; change them through the operations.
struct PELLANOR_EXPORT CGeoPosition {
    /// Latitude, longitude and height 0.
    CGeoPosition();

    void SetXYZ(double new_x, double new_y, double new_z);
    void SetGeodetic(double new_lat, double new_lon, double new_h);
    void ShiftXYZ(double dx, double dy, double dz);
    /// Moves the point north, east and up, in metres along the local radii of curvature.
    void ShiftNEU(double dn, double de, double du);

    // Earth-centred and Earth-fixed, in metres.
    double x = 0;
    double y = 0;
    double z = 0;

    double lat = 0;           ///< rad
    double lon = 0;           ///< rad
    double h = 0;             ///< m above the ellipsoid
    double radius_east = 0;   ///< m from the rotation axis
    double radius_north = 0;  ///< the meridian's radius of curvature plus `h`, m
    double sin_lat = 0;
    double cos_lat = 0;
    double sin_lon = 0;
    double cos_lon = 0;

private:
    void derive_radii();
    void derive_latitude(double axis_distance_squared);
};

}  // namespace converter
