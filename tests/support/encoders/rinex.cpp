#include "support/encoders/rinex.h"

#include <chrono>
#include <cmath>

#include "platform/format.h"
#include "support/packing.h"

namespace support {
namespace {

using platform::format;

struct Date {
    int year;
    unsigned month;
    unsigned day;
    int hour;
    int minute;
    double second;
};

Date date_of(int week, double seconds) {
    using namespace std::chrono;
    const int minutes = static_cast<int>(seconds / 60);
    const year_month_day date{sys_days{1980y / January / 6} + days{7 * week + minutes / 1440}};
    return {int{date.year()},  unsigned{date.month()}, unsigned{date.day()},
            minutes / 60 % 24, minutes % 60,           seconds - 60.0 * minutes};
}

std::string header_of(const Sky& sky) {
    const auto line = [](const std::string& content, const char* label) {
        return format("%-60s%s\n", content.c_str(), label);
    };
    const Date first = date_of(sky.scenario().week, sky.scenario().start);
    const auto [x, y, z] = sky.position();
    return line("     2.11           OBSERVATION DATA    G (GPS)", "RINEX VERSION / TYPE") +
           line("Sky simulator", "PGM / RUN BY / DATE") + line("SIMU", "MARKER NAME") + line("", "OBSERVER / AGENCY") +
           line("1                   SIMULATED           1.0", "REC # / TYPE / VERS") +
           line("1                   ISOTROPIC", "ANT # / TYPE") +
           line(format("%14.4f%14.4f%14.4f", x, y, z), "APPROX POSITION XYZ") +
           line("        0.0000        0.0000        0.0000", "ANTENNA: DELTA H/E/N") +
           line("     1     1", "WAVELENGTH FACT L1/2") +
           line("     6    C1    P2    L1    L2    D1    D2", "# / TYPES OF OBSERV") +
           line(format("%10.3f", sky.scenario().interval), "INTERVAL") +
           line(format("%6d%6u%6u%6d%6d%13.7f     GPS", first.year, first.month, first.day, first.hour, first.minute,
                       first.second),
                "TIME OF FIRST OBS") +
           line("", "END OF HEADER");
}

std::string epoch_of(const SkyEpoch& epoch) {
    const Date date = date_of(epoch.week, epoch.seconds);
    std::string text = format(" %02d%3u%3u%3d%3d%11.7f  0%3zu", date.year % 100, date.month, date.day, date.hour,
                              date.minute, date.second, epoch.signals.size());
    for (std::size_t i = 0; i < epoch.signals.size(); ++i) {
        if (i > 0 && i % 12 == 0) text += '\n' + std::string(32, ' ');
        text += format("G%02d", epoch.signals[i].prn);
    }
    text += '\n';
    for (const Signal& s : epoch.signals) {
        text += format("%14.3f  %14.3f  %14.3f %d%14.3f %d%14.3f\n%14.3f\n", s.code[kL1], s.code[kL2], s.carrier[kL1],
                       static_cast<int>(s.snr[kL1] / 6), s.carrier[kL2], static_cast<int>(s.snr[kL2] / 6),
                       s.doppler[kL1], s.doppler[kL2]);
    }
    return text;
}

std::string write_rinex(const Sky& sky, const std::string& folder) {
    std::string path = folder + format("simu0010.%02do", date_of(sky.scenario().week, sky.scenario().start).year % 100);
    std::ofstream out = create_file(path);
    out << header_of(sky);
    sky.for_each_epoch([&](const SkyEpoch& epoch) { out << epoch_of(epoch); });
    return path;
}

}  // namespace

Format rinex_format() {
    return {.name = "rinex",
            .type = DT_RINEX_INPUT,
            .write = write_rinex,
            .fidelity = {.codes = {kL1, kL2},
                         .carriers = {kL1, kL2},
                         .dopplers = {kL1, kL2},
                         .position_m = 0.001,
                         .navigation_file = false}};
}

}  // namespace support
