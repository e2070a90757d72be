#pragma once

#include <string>
#include <string_view>

#include "converter/orbit/gps_time.h"

namespace converter {

/// What the headers of all kinds of RINEX 2 file have in common.
struct CRinexHeader {
    void SetDate(const CGpsTime& made) { date = made; }

    /// "RINEX VERSION / TYPE" and "PGM / RUN BY / DATE".
    std::string FirstLines() const;
    static std::string EndOfHeaderLine(std::string_view text = {});

    int version = 2;
    std::string version_text;
    char file_type = ' ';
    std::string file_type_text;  ///< the rest of the word that `file_type` begins
    char system = 'G';
    std::string system_text = " (GPS)";
    std::string program = "QTRN TO RINEX";
    std::string run_by = "Q.T.R.N.";
    CGpsTime date;
};

}  // namespace converter
