#pragma once

#include "obs/geodesy.h"

namespace converter {

/// The constants of ICD-GPS-200 and of the WGS-84 ellipsoid.
struct CGpsConstants {
    static constexpr double gm = 3.986005e14;              ///< m³/s²
    static constexpr double sqrt_gm = 19964981.843217388;  ///< written out, because std::sqrt is no constant expression
    static constexpr double earth_rate = 7.2921151467e-5;  ///< rad/s
    static constexpr double c = 299792458.0;               ///< m/s
    static constexpr double rel_f = -2 * sqrt_gm / (c * c);
    static constexpr double earth_rate_over_c = earth_rate / c;
    static constexpr double gamma = 1.0;  ///< the post-Newtonian parameter
    static constexpr double shapiro = (1 + gamma) * gm / (c * c);

    static constexpr double a = obs::kWgs84SemiMajorAxis;
    static constexpr double f = 0.0033528106647474805;
    static constexpr double e2 = (2 - f) * f;
    static constexpr double one_minus_e2 = 1 - e2;

    static constexpr double f1 = 1575.42e6;  ///< Hz
    static constexpr double f2 = 1227.6e6;   ///< Hz

    // Wavelengths of the carriers and of their combinations, in metres.
    static constexpr double lambda1 = c / f1;
    static constexpr double lambda1_b = lambda1;
    static constexpr double lambda2 = c / f2;
    static constexpr double lambda_wide = c / (f1 - f2);
    static constexpr double lambda_4l2_3l1 = c / (4 * f2 - 3 * f1);
    static constexpr double lambda_4l1_5l2 = c / (4 * f1 - 5 * f2);
};

}  // namespace converter
