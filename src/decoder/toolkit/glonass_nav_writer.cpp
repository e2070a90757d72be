/*
 * Writes GLONASS navigation files as text, one header and then four lines per satellite record.
 * Writing a record also stores its time correction, tag and year, and the header shows that
 * correction, so the final header has to be written after the last record.
 */
#include "decoder/toolkit/glonass_nav_writer.h"

#include <array>
#include <cmath>
#include <string>

#include "decoder/toolkit/nav_text.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/format.h"

namespace decoder {
namespace {

constexpr double kMoscowOffset = 10800;  // s

bool is_finite(const GlonassEphemeris& e) {
    // One sum tests all the values at once: a NaN or an infinity in any term makes it not finite,
    // and opposite infinities add up to NaN.
    return std::isfinite(e.time + e.tb + e.minus_tau_n + e.gamma_n + e.frame_time + e.system_time_correction +
                         obs::norm(e.position) + obs::norm(e.velocity) + obs::norm(e.acceleration));
}

}  // namespace

bool GlonassNavWriter::write_header(std::FILE* file, int leap_seconds) const {
    const std::tm now = platform::local_time();
    std::string text = "     2.01           GLONASS NAVMESS DATA                    RINEX VERSION / TYPE\n";
    text += platform::format("XJ GPS+GLONASS Dec  Corvantis           %02d-%s-%02d %02d:%02d:%02d", now.tm_mday,
                             month_abbreviation(now.tm_mon), now.tm_year % 100, now.tm_hour, now.tm_min, now.tm_sec);
    text += "  PGM / RUN BY / DATE\n";
    // The widths 22 and 38 add up to 60, the column where a header label begins; 6 and 54 do the
    // same in the line below.
    text += platform::format("%22s%-38sCORR TO SYSTEM TIME\n", "", nav_fields({system_time_correction_}).c_str());
    text += platform::format("%6d%54sLEAP SECONDS\n", leap_seconds, "");
    text += std::string(60, ' ') + "END OF HEADER\n";
    return file != nullptr && platform::write_text(file, text);
}

bool GlonassNavWriter::write_record(std::FILE* file, GlonassEphemeris& ephemeris) {
    if (file == nullptr || !is_finite(ephemeris)) return false;
    system_time_correction_ = ephemeris.system_time_correction;
    tag_ = ephemeris.tag;
    // Early in the GPS week the reference time may belong to the week before, so a week is
    // borrowed first. With `time` 3600 in week 1000 and `tb` 4500, `time` becomes 608400 in week
    // 999, the Moscow day is 7, and the result is 7 * 86400 + 4500 - 10800 = 598500 s of week 999.
    if (ephemeris.time < kMoscowOffset) {
        ephemeris.time += obs::kSecondsPerWeek;
        --ephemeris.week;
    }
    const double moscow_day = std::trunc((ephemeris.time + kMoscowOffset) / obs::kSecondsPerDay);
    ephemeris.time = moscow_day * obs::kSecondsPerDay + ephemeris.tb - kMoscowOffset;
    const obs::DateTime epoch = obs::gps_time_to_date(ephemeris.time, ephemeris.week, 1);
    year_ = epoch.year;

    std::string text = nav_record_start(ephemeris.slot, epoch) +
                       nav_fields({ephemeris.minus_tau_n, ephemeris.gamma_n, ephemeris.frame_time - kMoscowOffset}) +
                       '\n';
    // Each axis fills three columns of its line, and these integers fill the fourth: health beside
    // x, frequency number beside y, age beside z.
    const std::array last_column = {ephemeris.health, ephemeris.frequency_number, ephemeris.age};
    for (std::size_t axis = 0; axis < last_column.size(); ++axis) {
        text += "   " +
                nav_fields({ephemeris.position[axis], ephemeris.velocity[axis], ephemeris.acceleration[axis],
                            static_cast<double>(last_column[axis])}) +
                '\n';
    }
    return platform::write_text(file, text);
}

}  // namespace decoder
