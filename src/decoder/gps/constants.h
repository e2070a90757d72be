#pragma once

/// The physical constants of IS-GPS-200.
namespace decoder {

inline constexpr double kSpeedOfLight = 299792458.0;                   ///< m/s
inline constexpr double kL1Frequency = 1575420000.0;                   ///< Hz
inline constexpr double kL2Frequency = 1227600000.0;                   ///< Hz
inline constexpr double kL1Wavelength = kSpeedOfLight / kL1Frequency;  ///< m
inline constexpr double kL2Wavelength = kSpeedOfLight / kL2Frequency;  ///< m

inline constexpr double kEarthGm = 3.986005e14;                    ///< m^3/s^2
inline constexpr double kEarthRotationRate = 7.2921151467e-5;      ///< rad/s
inline constexpr double kRelativisticConstant = -4.442809305e-10;  ///< s/m^(1/2)

/// GPS satellites are numbered 1 to 32.
inline constexpr int kLastPrn = 32;

constexpr bool is_prn(int number) {
    return number >= 1 && number <= kLastPrn;
}

/// An augmentation satellite. Receivers list them with the others, but a ".obs" file has no numbers for them.
constexpr bool is_sbas(int number) {
    return number >= 120 && number <= 158;
}

}  // namespace decoder
