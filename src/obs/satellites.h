#pragma once

/// Satellite numbers of a ".obs" file: 1 to 37 are GPS, 38 to 64 the GLONASS slots 1 to 27.
namespace obs {

inline constexpr int MAX_OBS_SAT = 64;
inline constexpr int kLastGpsSatellite = 37;

constexpr bool is_satellite(int number) {
    return number >= 1 && number <= MAX_OBS_SAT;
}
constexpr bool is_glonass(int number) {
    return number > kLastGpsSatellite;
}
constexpr const char* satellite_system(int number) {
    return is_glonass(number) ? "GLN" : "GPS";
}
constexpr int satellite_in_system(int number) {
    return is_glonass(number) ? number - kLastGpsSatellite : number;
}

}  // namespace obs
