/*
 * Composes the text of RINEX 2.11 observation files from fixed-width columns. A file is `header`
 * followed by `epochs`, or by `epoch_line` with one line of `values` for each satellite it names.
 * The types given to `header` must match the number of values on those lines, which is two in
 * `epochs`.
 */
#include "support/rinex_text.h"

#include <cmath>

#include "platform/format.h"

namespace support::rinex {

using platform::format;

std::string line(const std::string& content, const std::string& label) {
    // Puts the label in column 61. Longer content is not cut and would push the label out of
    // place.
    return format("%-60s%s\n", content.c_str(), label.c_str());
}

std::string header(const std::string& types, const std::string& more_lines) {
    return line("     2.11           OBSERVATION DATA    G", "RINEX VERSION / TYPE") + line("SITE", "MARKER NAME") +
           line("  4027894.0000   307045.6000  4919474.9000", "APPROX POSITION XYZ") +
           line("        1.2500        0.0000        0.0000", "ANTENNA: DELTA H/E/N") +
           line("     1     1", "WAVELENGTH FACT L1/2") + line(types, "# / TYPES OF OBSERV") + more_lines +
           line("  1999     1     2     0     0    0.0000000", "TIME OF FIRST OBS") + line("", "END OF HEADER");
}

std::string epoch_line(double seconds_of_day, int flag, int count, const std::string& satellites) {
    // Second 86430 is minute 1440, so the line reads day 3, 00:00 and 30 seconds; days count from
    // 2 January.
    const int minutes = static_cast<int>(seconds_of_day / 60);
    return format(" 99  1%3d%3d%3d%11.7f%3d%3d%s\n", 2 + minutes / 1440, minutes / 60 % 24, minutes % 60,
                  std::fmod(seconds_of_day, 60), flag, count, satellites.c_str());
}

std::string values(const std::vector<double>& numbers) {
    std::string text;
    // Zero stands for a missing observation and leaves its 16 columns blank, so later values keep
    // their places. Five values fill a line's 80 columns.
    for (const double number : numbers) text += number == 0 ? std::string(16, ' ') : format("%14.3f  ", number);
    return text + '\n';
}

std::string epochs(double from_seconds_of_day, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += epoch_line(from_seconds_of_day + 30 * i, 0, 4, "G01G02G03G04");
        for (int satellite = 1; satellite <= 4; ++satellite) text += values({2e7 + satellite, 1e8 + satellite});
    }
    return text;
}

}  // namespace support::rinex
