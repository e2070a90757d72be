/*
 * Turns broadcast ephemerides into the eight-line records of a RINEX 2 navigation file, in a
 * present and an older style. Both styles lay out their values with orbit_lines and have
 * can_be_right judge them before any text is written; they differ in number format, year and a few
 * cleared values. The record functions write no header, so a caller that writes record by record
 * must write the header first, while write_old_rinex_nav does both.
 */
#include "decoder/toolkit/nav_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "decoder/toolkit/nav_text.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/format.h"

namespace decoder::DecoderTools {
namespace {

constexpr double kMaxTocFromToe = 43200;  // s
constexpr double kMinGroupDelay = 1e-20;  // s

/// Lines 2 to 8 of a record.
using OrbitLines = std::array<std::array<double, 4>, 7>;

OrbitLines orbit_lines(const BroadcastEphemeris& e) {
    const auto real = [](int value) { return static_cast<double>(value); };
    // A delay too small to matter is written as 0. NaN fails the comparison too and becomes 0, so
    // it does not cost the record; an infinite delay stays and is turned away by can_be_right.
    const double tgd = std::abs(e.tgd) >= kMinGroupDelay ? e.tgd : 0;
    // The record holds the square root of a. A negative a gives NaN here, which can_be_right then
    // rejects.
    return {{{real(e.iode), e.crs, e.delta_n, e.m0},
             {e.cuc, e.e, e.cus, std::sqrt(e.a)},
             {e.toe, e.cic, e.omega0, e.cis},
             {e.i0, e.crc, e.omega, e.omega_dot},
             {e.idot, 0, real(e.week), real(e.l2_codes)},
             {real(e.ura), real(e.health), tgd, real(e.iodc)},
             {e.toc, 0, 0, 0}}};
}

bool can_be_right(const BroadcastEphemeris& e, const OrbitLines& lines) {
    const auto all_finite = [](const std::array<double, 4>& values) {
        return std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); });
    };
    // Whole weeks between toc and toe do not count: 612000 s apart leaves 7200 and passes, while
    // 43201 fails. The clock terms are not among the orbit lines, so they are tested on their own,
    // with a 0 to fill the array.
    return e.prn >= 1 && std::fmod(std::abs(e.toc - e.toe), obs::kSecondsPerWeek) <= kMaxTocFromToe &&
           all_finite({e.af0, e.af1, e.af2, 0}) && std::all_of(lines.begin(), lines.end(), all_finite);
}

bool write(std::FILE* file, const std::string& text) {
    return file != nullptr && platform::write_text(file, text);
}

bool write_header(std::FILE* file, std::string_view program, const std::string& date) {
    // The widths pad and the precisions cut, so that the label starts after 60 characters whatever
    // the program is called: 38 + 20 + 2 blanks.
    return write(file, "     2              NAVIGATION DATA                         RINEX VERSION / TYPE\n" +
                           platform::format("%38.38s%-20.20s  PGM / RUN BY / DATE\n", std::string(program).c_str(),
                                            date.c_str()) +
                           std::string(60, ' ') + "END OF HEADER\n");
}

/// As asctime begins: "Sun Jan  2 09:30:00".
std::string present_date() {
    constexpr std::array kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const std::tm now = platform::local_time();
    return platform::format("%s %s%3d %02d:%02d:%02d", kDays.at(now.tm_wday), month_abbreviation(now.tm_mon),
                            now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
}

obs::DateTime clock_epoch(const BroadcastEphemeris& ephemeris) {
    return obs::gps_time_to_date(ephemeris.toc, ephemeris.week, 1);
}

}  // namespace

bool write_rinex_nav_header(std::FILE* file, std::string_view program) {
    return write_header(file, program, "");
}

bool write_rinex_nav_record(std::FILE* file, const BroadcastEphemeris& ephemeris) {
    const OrbitLines lines = orbit_lines(ephemeris);
    if (!can_be_right(ephemeris, lines)) return false;
    std::string text = nav_record_start(ephemeris.prn, clock_epoch(ephemeris)) +
                       nav_fields({ephemeris.af0, ephemeris.af1, ephemeris.af2}) + '\n';
    // Three blanks and four fields of 19 make 79 characters, as long as the first line with its 22
    // + 3 * 19.
    for (const auto& line : lines) text += "   " + nav_fields({line[0], line[1], line[2], line[3]}) + '\n';
    return write(file, text);
}

bool write_old_rinex_nav_header(std::FILE* file, std::string_view program) {
    return write_header(file, program, present_date());
}

bool write_old_rinex_nav_record(std::FILE* file, const BroadcastEphemeris& ephemeris) {
    OrbitLines lines = orbit_lines(ephemeris);
    if (!can_be_right(ephemeris, lines)) return false;
    // Cleared only after can_be_right, so that the check still sees the real values.
    lines[5][3] = 0;
    lines[6] = {};
    const obs::DateTime epoch = clock_epoch(ephemeris);
    // The year 2005 is written as 105, which just fills its three places. With 11 decimals a
    // number takes 18 characters, so each field of 19 begins with an extra blank.
    std::string text = platform::format("%2d%3d%3d%3d%3d%3d%5.1f% 19.11e% 19.11e% 19.11e\n", ephemeris.prn,
                                        epoch.year - 1900, epoch.month, epoch.day, epoch.hour, epoch.minute,
                                        epoch.second, ephemeris.af0, ephemeris.af1, ephemeris.af2);
    for (const auto& line : lines) {
        text += platform::format("   % 19.11e% 19.11e% 19.11e% 19.11e\n", line[0], line[1], line[2], line[3]);
    }
    return write(file, text);
}

bool write_old_rinex_nav(std::FILE* file, std::string_view program, std::span<const BroadcastEphemeris> ephemerides) {
    return write_old_rinex_nav_header(file, program) &&
           std::all_of(ephemerides.begin(), ephemerides.end(), [file](const BroadcastEphemeris& ephemeris) {
               // A rejected ephemeris ends the file just as a failed write does; the records
               // before it have already been written.
               return write_old_rinex_nav_record(file, ephemeris);
           });
}

}  // namespace decoder::DecoderTools
