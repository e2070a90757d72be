/*
 * Builds the complete RINEX 2 observation header as one string and writes it in a single call. The
 * satellites with a nonzero track count decide the system, the wavelength lines and the counts at
 * the end. Each line passes through line(), which fixes the label's column. The times, the tracks
 * and l2_squared must be final beforehand, as the text is made from them at once.
 */
#include "decoder/formats/rinex/header_writer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "decoder/formats/rinex/layout.h"
#include "decoder/formats/rinex/written_types.h"
#include "decoder/toolkit/nav_text.h"
#include "obs/calendar.h"
#include "platform/ascii.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/format.h"

namespace decoder::rinex {
namespace {

using obs::OBSERVATION_HEADER;
using platform::format;

/// Whatever the texts of a header hold, the label stays in its column and on its line.
std::string line(std::string content, std::string_view label) {
    // Pads a short content and cuts a long one, so it must come before the label is appended.
    // Control characters are then replaced one for one, so a line feed in a name neither splits
    // the line nor shifts a column.
    content.resize(kLabelColumn, ' ');
    std::replace_if(content.begin(), content.end(), platform::is_control, ' ');
    return content.append(label) + '\n';
}

/// Fields of six columns, nine to a line; `lead` fills the first six columns of the first line.
std::string list_lines(std::string lead, const std::vector<std::string>& fields, std::string_view label) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A full line goes out only when another field follows: nine fields make one line, ten
        // make two, and none still make one with `lead` alone.
        if (i > 0 && i % kTypesPerLine == 0) text += line(std::exchange(lead, std::string(6, ' ')), label);
        lead += format("%6s", fields[i].c_str());
    }
    return text + line(lead, label);
}

std::vector<int> tracked_satellites(const OBSERVATION_HEADER& header) {
    std::vector<int> tracked;
    for (int satellite = 1; satellite <= obs::MAX_OBS_SAT; ++satellite) {
        // Satellites count from 1, the array from 0. opening_lines relies on the ascending order.
        if (header.tracks[satellite - 1] != 0) tracked.push_back(satellite);
    }
    return tracked;
}

std::string opening_lines(const std::vector<int>& tracked) {
    const bool glonass = !tracked.empty() && obs::is_glonass(tracked.back());
    // GLONASS numbers lie above the GPS ones, so the ends of the list settle it: if the last is
    // not GLONASS none is, and if the first is, all are.
    const char* system = !glonass ? "G (GPS)" : obs::is_glonass(tracked.front()) ? "R (GLONASS)" : "M (MIXED)";
    const std::tm now = platform::local_time();
    // parse_version looks for this 2 behind five blanks and for the O in column 20.
    return line(format("     2              OBSERVATION DATA    %s", system), "RINEX VERSION / TYPE") +
           line(format("Pellanor Corvantis GPS+GLONASS Decoder  %02d-%s-%02d %02d:%02d:%02d", now.tm_mday,
                       month_abbreviation(now.tm_mon), now.tm_year % 100, now.tm_hour, now.tm_min, now.tm_sec),
                "PGM / RUN BY / DATE");
}

/// The decoders fill a short point name up to eight characters with '_', which is no part of the marker's name.
std::string without_fill(std::string name) {
    const std::size_t end = name.find_last_not_of('_');
    // AB______ becomes AB and A_B__ becomes A_B; a name of nothing but '_' stays whole.
    if (end != std::string::npos) name.erase(end + 1);
    return name;
}

std::string station_lines(const OBSERVATION_HEADER& h) {
    const std::string marker =
        without_fill(h.long_point_number.empty() ? h.point_number.str() : h.long_point_number.str());
    // The fields begin in columns 0, 9 and 30, where read_marker_name expects them, as long as the
    // marker has at most 8 characters and the code 20: %-8s pads but does not cut.
    return line(format("%-8s %-20s %-20s", marker.c_str(), without_fill(h.point_code.str()).c_str(),
                       without_fill(h.point_info.str()).c_str()),
                "MARKER NAME") +
           line("", "OBSERVER / AGENCY") +
           line(format("%-20s%-20s%-20s", h.receiver_serial.str().c_str(), h.receiver_type.str().c_str(),
                       h.receiver_version.str().c_str()),
                "REC # / TYPE / VERS") +
           line(format("%-20s%-20s", h.antenna_number.str().c_str(), h.antenna_type.str().c_str()), "ANT # / TYPE") +
           line(format("%14.4f%14.4f%14.4f", h.position[0], h.position[1], h.position[2]), "APPROX POSITION XYZ") +
           line(format("%14.4f%14.4f%14.4f", h.hen[0], h.hen[1], h.hen[2]), "ANTENNA: DELTA H/E/N");
}

std::string wavelength_lines(const OBSERVATION_HEADER& header, std::vector<int> satellites) {
    constexpr std::string_view kLabel = "WAVELENGTH FACT L1/2";
    constexpr std::size_t kPerLine = 7;
    if (header.num_carrier < 2) return line("     1     0", kLabel);

    // Keeps the satellites whose bit is set and counts the others. The remainder holds the shift
    // below 32, so satellite 33 looks at bit 0, as satellite 1 does.
    const std::size_t whole = std::erase_if(satellites, [&](int satellite) {
        return (static_cast<std::uint32_t>(header.l2_squared) >> (satellite - 1) % 32 & 1) == 0;
    });
    // All tracked satellites have their bit set, so one default line says it without a list.
    if (whole == 0 && !satellites.empty()) return line("     1     2     0", kLabel);

    // l2_squared has 32 bits, so higher numbers have none of their own; read_wavelength_factors
    // takes none of them either.
    std::erase_if(satellites, [](int satellite) { return satellite > 32; });
    std::string text = line("     1     1     0", kLabel);
    // Ten satellites make a line of seven and one of three.
    for (std::size_t first = 0; first < satellites.size(); first += kPerLine) {
        const std::size_t count = std::min(kPerLine, satellites.size() - first);
        std::string content = format("     1     2%6zu", count);
        for (std::size_t i = first; i < first + count; ++i) content += "   " + rinex_sat_name(satellites[i]);
        text += line(content, kLabel);
    }
    return text;
}

std::string interval_line(double interval) {
    // 30.0004 prints as 30 and 0.5 as 0.500; below 1 the decimals stay, so 0.9996 prints as 1.000.
    const bool is_whole = interval >= 1 && std::abs(interval - std::round(interval)) < 0.0005;
    return line(is_whole ? format("%6.0f", interval) : format("%10.3f", interval), "INTERVAL");
}

std::string time_line(double seconds, int week, std::string_view label) {
    const obs::DateTime t = obs::gps_time_to_date(seconds, week, 6);
    return line(format("%6d%6d%6d%6d%6d%12.6f        GPS", t.year, t.month, t.day, t.hour, t.minute, t.second), label);
}

}  // namespace

bool write_rinex_obs_header(std::FILE* file, const OBSERVATION_HEADER& header) {
    const std::vector<int> tracked = tracked_satellites(header);
    std::vector<std::string> types;
    // EpochWriter takes its types from written_types too, so the names listed here match the order
    // of its values.
    for (const WrittenType& type : written_types(header)) types.emplace_back(type.name);

    std::string text = opening_lines(tracked) + station_lines(header) + wavelength_lines(header, tracked);
    text += list_lines(format("%6zu", types.size()), types, "# / TYPES OF OBSERV");
    text += interval_line(header.interval);
    text += time_line(header.start, header.gps_week, "TIME OF FIRST OBS");
    text += time_line(header.end, header.gps_week, "TIME OF LAST OBS");
    text += line(format("%6zu", tracked.size()), "# OF SATELLITES");
    for (const int satellite : tracked) {
        // The header holds one count for each satellite, so it is repeated for every type: 812
        // with four types appears four times.
        const std::vector<std::string> counts(types.size(), std::to_string(header.tracks[satellite - 1]));
        text += list_lines("   " + rinex_sat_name(satellite), counts, "PRN / # OF OBS");
    }
    return platform::write_text(file, text + line("", "END OF HEADER"));
}

}  // namespace decoder::rinex
