/*
 * Finds pairs of RINEX files on disk, turns GPS navigation files into `Orbit` values and picks the
 * satellites seen most often. The navigation path of a station from `real_stations` is what
 * `real_orbits` reads. Absent recordings yield an empty list and not an error, so callers have to
 * allow for having no stations.
 */
#include "support/real_stations.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "support/scratch_folder.h"

namespace support {

std::vector<RealStation> real_stations() {
    const std::string folder = real_data("rinex");
    std::vector<RealStation> stations;
    if (folder.empty() || !std::filesystem::is_directory(folder)) return stations;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::filesystem::path& observations = entry.path();
        std::string extension = observations.extension().string();
        // The extension includes its dot, so ".99o" has four characters and the last one tells the
        // file type.
        if (extension.size() != 4 || std::tolower(static_cast<unsigned char>(extension.back())) != 'o') continue;
        std::filesystem::path navigation = observations;
        // The case is kept, for file systems that tell the two apart: ".99o" leads to ".99n" and
        // ".99O" to ".99N".
        navigation.replace_extension(extension.replace(3, 1, extension.back() == 'o' ? "n" : "N"));
        if (std::filesystem::exists(navigation)) stations.push_back({observations, navigation});
    }
    // A directory is listed in no particular order; sorting makes runs repeatable.
    std::ranges::sort(stations, {}, &RealStation::observations);
    return stations;
}

std::vector<Orbit> real_orbits(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    // If the label never comes, this reads to the end and the result is empty.
    while (std::getline(in, line) && line.find("END OF HEADER") == std::string::npos) {
    }
    // Nineteen columns a value, after three on the first line and after the satellite's number and time there.
    const auto value = [](const std::string& text, int column) {
        // Column 2 starts at character 41. A line that ends before the column gives 0, as a blank
        // field does.
        std::string field =
            text.size() > static_cast<std::size_t>(3 + 19 * column) ? text.substr(3 + 19 * column, 19) : std::string();
        // Fortran writes exponents with a D, at which `std::stod` would stop and lose the power of
        // ten.
        std::ranges::replace(field, 'D', 'E');
        return field.find_first_not_of(' ') == std::string::npos ? 0.0 : std::stod(field);
    };
    std::vector<Orbit> orbits;
    std::array<std::string, 8> lines;
    while (std::getline(in, lines[0])) {
        for (std::size_t i = 1; i < lines.size(); ++i) std::getline(in, lines[i]);
        // A record cut short by the end of the file is dropped whole.
        if (!in) break;
        Orbit o;
        o.prn = std::stoi(lines[0].substr(0, 2));
        std::tm date{};
        std::istringstream(lines[0].substr(3, 19)) >> date.tm_year >> date.tm_mon >> date.tm_mday >> date.tm_hour >>
            date.tm_min >> date.tm_sec;
        // `tm_year` counts from 1900 and the file has two digits: 99 stays 99, while 2 becomes 102
        // for 2002. Months count from 0, hence the next line.
        date.tm_year += date.tm_year < 80 ? 100 : 0;
        date.tm_mon -= 1;
        constexpr std::time_t kGpsStart = 315964800;  // 1980-01-06, in seconds of the Unix time
        // Neither `timegm` nor GPS time counts leap seconds, so the difference needs no
        // correction. Midnight at the start of 2 January 1999, a Saturday, is second 518400 of its
        // week.
        const double since = static_cast<double>(timegm(&date) - kGpsStart);
        o.toc = std::fmod(since, kWeek);
        std::tie(o.af0, o.af1, o.af2) = std::tuple{value(lines[0], 1), value(lines[0], 2), value(lines[0], 3)};
        std::tie(o.iode, o.crs, o.delta_n, o.m0) = std::tuple{static_cast<int>(value(lines[1], 0)), value(lines[1], 1),
                                                              value(lines[1], 2), value(lines[1], 3)};
        std::tie(o.cuc, o.e, o.cus, o.sqrt_a) =
            std::tuple{value(lines[2], 0), value(lines[2], 1), value(lines[2], 2), value(lines[2], 3)};
        std::tie(o.toe, o.cic, o.omega0, o.cis) =
            std::tuple{value(lines[3], 0), value(lines[3], 1), value(lines[3], 2), value(lines[3], 3)};
        std::tie(o.i0, o.crc, o.omega, o.omega_dot) =
            std::tuple{value(lines[4], 0), value(lines[4], 1), value(lines[4], 2), value(lines[4], 3)};
        o.idot = value(lines[5], 0);
        o.l2_codes = static_cast<int>(value(lines[5], 1));
        o.week = static_cast<int>(value(lines[5], 2));
        o.health = static_cast<int>(value(lines[6], 1));
        o.tgd = value(lines[6], 2);
        o.sent = std::fmod(value(lines[7], 0), kWeek);
        orbits.push_back(o);
    }
    return orbits;
}

// Counts slots, which equals counting epochs as long as no epoch holds a satellite twice.
std::vector<int> seen_most(const std::vector<obs::ObsRecord>& epochs, std::size_t count) {
    std::map<int, int> seen;
    for (const obs::ObsRecord& epoch : epochs) {
        for (const obs::ObsSlot& slot : epoch.slots) ++seen[slot.satellite];
    }
    std::vector<std::pair<int, int>> by_count(seen.begin(), seen.end());
    // The map yields satellites by rising number and a stable sort keeps that order among equals.
    // With satellite 3 in 5 epochs, 7 in 9 and 19 in 5, the first two are 7 and 3.
    std::ranges::stable_sort(by_count, std::greater{}, &std::pair<int, int>::second);
    std::vector<int> satellites;
    for (std::size_t i = 0; i < count && i < by_count.size(); ++i) satellites.push_back(by_count[i].first);
    return satellites;
}

}  // namespace support
