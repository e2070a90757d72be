/*
 * Searches RINEX navigation files for the ephemerides that suit a span of time best. The header
 * decides how many lines a record has; then each record is parsed from its first line and its
 * orbit lines, and replaces the satellite's entry if it lies nearer. The entries belong to the
 * caller and keep their distances, so several files can be read into the same array one after
 * another.
 */
#include "decoder/toolkit/nav_reader.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "io/file_reader.h"
#include "io/narrow.h"
#include "io/text.h"
#include "io/text_reader.h"

namespace decoder {
namespace {

constexpr std::size_t kLabelColumn = 60;
constexpr std::size_t kFieldWidth = 19;
constexpr std::size_t kIndent = 3;

bool has_navigation_extension(std::string_view path) {
    // Without this test the subtraction below would wrap around for a shorter path.
    if (path.size() < 4) return false;
    const std::string_view end = path.substr(path.size() - 4);
    return end[0] == '.' && platform::is_digit(end[1]) && platform::is_digit(end[2]) &&
           platform::to_upper(end[3]) == 'N';
}

/// Gives whether the file is of version 2, whose records have a line more.
bool skip_header(io::FileReader& in) {
    bool is_version_2 = false;
    while (const auto line = in.read_line()) {
        const std::string_view label = io::columns(*line, kLabelColumn);
        // A blank line ends the header as well as the label does.
        if (io::trim(*line).empty() || label.starts_with("END OF HEADER")) break;
        if (label.starts_with("RINEX VERSION / TYPE")) is_version_2 = io::to_int(*line) == 2;
    }
    return is_version_2;
}

/// The four fields of a line; on a record's first line the epoch takes the place of the first.
std::array<double, 4> fields_of(std::string_view line) {
    std::array<double, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The fields begin at columns 3, 22, 41 and 60, counted from 0.
        std::string field(io::columns(line, kIndent + i * kFieldWidth, kFieldWidth));
        // Fortran programs write exponents with a D, as in 1.5D-04, which C++ number parsing does
        // not take for an exponent.
        std::replace_if(
            field.begin(), field.end(), [](char c) { return platform::to_upper(c) == 'D'; }, 'e');
        values[i] = io::to_double(field);
    }
    return values;
}

std::optional<BroadcastEphemeris> parse_first_line(std::string_view line) {
    const auto number = [line](std::size_t offset, std::size_t width) {
        return io::to_int(io::columns(line, offset, width));
    };
    BroadcastEphemeris ephemeris;
    ephemeris.prn = number(0, 2);
    if (!obs::is_satellite(ephemeris.prn)) return std::nullopt;

    const int year = number(2, 3);
    // Two-digit years from 80 on belong to the 1900s and the others to the 2000s: 99 is 1999 and 5
    // is 2005.
    const int days =
        obs::date_to_mjd(year + (year < 80 ? 2000 : 1900), number(5, 3), number(8, 3)) - obs::kGpsOriginMjd;
    // The week is counted from the GPS origin without a rollover. 23 August 1999 is day 7169,
    // which gives week 1024 and a remainder of 1; at 02:00:00 `toc` is 86400 + 7200 = 93600.
    ephemeris.week = days / 7;
    ephemeris.toc = days % 7 * obs::kSecondsPerDay + number(11, 3) * 3600 + number(14, 3) * 60 +
                    io::to_double(io::columns(line, 17, 5));
    // The first element covers columns of the epoch and is ignored. The second begins at column
    // 22, right behind the seconds.
    const std::array<double, 4> clock = fields_of(line);
    ephemeris.af0 = clock[1];
    ephemeris.af1 = clock[2];
    ephemeris.af2 = clock[3];
    return ephemeris;
}

/// False when the record is cut short. The line that begins the next record is then left unread.
bool read_orbit_lines(io::FileReader& in, bool is_version_2, BroadcastEphemeris& e) {
    std::array<std::array<double, 4>, 7> lines{};
    // The seventh line of a version 2 record is read only to get past it; none of its values is
    // used.
    for (auto& values : std::span(lines).first(is_version_2 ? 7 : 6)) {
        // Orbit lines begin with blanks, while a record's first line has the satellite number in
        // these two columns. Peeking leaves that line for the caller's loop, so a record cut short
        // does not cost the next one.
        if (io::as_text(in.peek(2)) != "  ") return false;
        values = fields_of(in.read_line().value_or(""));
    }
    const auto integer = io::saturate<std::int32_t>;
    e.iode = integer(lines[0][0]);
    e.crs = lines[0][1];
    e.delta_n = lines[0][2];
    e.m0 = lines[0][3];
    e.cuc = lines[1][0];
    e.e = lines[1][1];
    e.cus = lines[1][2];
    // The file holds the square root of the semi-major axis: 5153.6 gives about 26,559,593 m.
    e.a = lines[1][3] * lines[1][3];
    e.toe = lines[2][0];
    e.cic = lines[2][1];
    e.omega0 = lines[2][2];
    e.cis = lines[2][3];
    e.i0 = lines[3][0];
    e.crc = lines[3][1];
    e.omega = lines[3][2];
    e.omega_dot = lines[3][3];
    e.idot = lines[4][0];
    e.l2_codes = integer(lines[4][3]);
    e.ura = integer(lines[5][0]);
    e.health = integer(lines[5][1]);
    e.tgd = lines[5][2];
    e.iodc = integer(lines[5][3]);
    return true;
}

}  // namespace

int read_rinex_nav(std::string_view path, const GpsEpoch& first, const GpsEpoch& last, NearestEphemerides& nearest) {
    if (!has_navigation_extension(path)) return 0;
    std::optional<io::FileReader> in = io::FileReader::open(path);
    if (!in) return 0;
    const bool is_version_2 = skip_header(*in);
    int stored = 0;
    while (const auto line = in->read_line()) {
        std::optional<BroadcastEphemeris> ephemeris = parse_first_line(*line);
        // A line without a valid satellite number is skipped by itself, so reading picks up again
        // at the next line that begins a record.
        if (!ephemeris || !read_orbit_lines(*in, is_version_2, *ephemeris)) continue;
        const GpsEpoch toc{ephemeris->week, ephemeris->toc};
        // Taking the farther end favours the middle of the span: for 0 to 7200 s, a `toc` of 3600
        // has distance 3600, but one of 7200 has 7200.
        const double distance = std::max(std::abs(seconds_between(first, toc)), std::abs(seconds_between(last, toc)));
        NearestEphemeris& best = nearest[ephemeris->prn - 1];
        // On a tie the earlier record stays. Each replacement counts, so the result can exceed the
        // number of satellites.
        if (distance < best.distance) {
            best = {*ephemeris, distance};
            ++stored;
        }
    }
    return stored;
}

}  // namespace decoder
