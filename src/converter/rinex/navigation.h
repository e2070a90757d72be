#pragma once

#include "converter/orbit/iono_utc_data.h"
#include "converter/orbit/sv_ephemeris.h"
#include "converter/rinex/rinex_header.h"

namespace converter {

/// The header of a RINEX 2 navigation file.
struct CRinexNavHeader : CRinexHeader {
    CRinexNavHeader();

    void FillFrom(const CIonoUtcData& page);
    std::string Text() const;

    std::array<double, 4> ion_alpha{};
    std::array<double, 4> ion_beta{};
    double utc_a0 = 0;
    double utc_a1 = 0;
    int utc_t = 0;
    int utc_w = 0;
    int leap_seconds = 0;
};

/// One ephemeris of that file.
struct CRinexNavRecord : BroadcastTerms {
    void FillFrom(const CSvEphemeris& ephemeris);
    /// Eight lines of 80 characters.
    std::string Text() const;

    int sat_index = -1;  ///< -1 while the record is empty
    double epoch = 0;    ///< continuous GPS seconds
};

}  // namespace converter
