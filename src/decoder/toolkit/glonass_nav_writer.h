#pragma once

#include <cstdint>
#include <cstdio>

#include "obs/geodesy.h"

namespace decoder {

/// One GLONASS satellite's broadcast state, in the units of RINEX.
struct GlonassEphemeris {
    std::int32_t slot = 0;
    std::int16_t week = 0;              ///< GPS week
    std::int32_t tag = 0;               ///< the receiver's own; the writer keeps the last one
    double time = 0;                    ///< seconds of the GPS week; it selects the day
    double tb = 0;                      ///< reference time, seconds of the day in Moscow
    double minus_tau_n = 0;             ///< clock bias, s
    double gamma_n = 0;                 ///< relative frequency bias
    double frame_time = 0;              ///< seconds of the week in Moscow
    obs::Xyz position{};                ///< km
    obs::Xyz velocity{};                ///< km/s
    obs::Xyz acceleration{};            ///< km/s^2
    double system_time_correction = 0;  ///< s
    std::int32_t health = 0;
    std::int32_t frequency_number = 0;
    std::int32_t age = 0;  ///< of the information, days
};

/// RINEX 2.01 GLONASS navigation files. Each operation is false without a file and when a write fails.
class GlonassNavWriter {
public:
    /// It shows the system time correction of the last record, and always has the same length, so it can be
    /// written once more over itself at the end.
    bool write_header(std::FILE* file, int leap_seconds) const;

    /// Moves the record's `week` and `time` to its reference time. A record with a value that is not finite gives
    /// false and is not written.
    bool write_record(std::FILE* file, GlonassEphemeris& ephemeris);

    // Of the last record.
    double system_time_correction() const { return system_time_correction_; }
    int year() const { return year_; }
    std::int32_t tag() const { return tag_; }

private:
    double system_time_correction_ = 0;
    int year_ = 0;
    std::int32_t tag_ = 0;
};

}  // namespace decoder
