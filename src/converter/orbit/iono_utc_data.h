#pragma once

#include <array>
#include <cstdint>

namespace converter {

/// The ionosphere and UTC parameters of the navigation message (subframe 4, page 18).
struct CIonoUtcData {
    void Clear() { *this = {}; }

    double utc_ref_time = 0;     ///< continuous GPS seconds; only the text formats give it
    std::uint16_t utc_week = 0;  ///< its low 8 bits, until the scan of a conversion makes it the full week
    double utc_tot = 0;          ///< seconds of week
    std::array<double, 4> alpha{};
    std::array<double, 4> beta{};
    double a0 = 0;  ///< s
    double a1 = 0;  ///< s/s
    std::int16_t leap_seconds = 0;
    std::int16_t lsf_week = 0;
    std::int16_t lsf_day = 0;
    std::int16_t leap_seconds_future = 0;
};

}  // namespace converter
