#include "support/encoders/varnel_text.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"
#include "support/packing.h"

namespace support {
namespace varnel_text {
namespace {

using platform::format;

std::string words(const std::string& subframe) {
    return hex(subframe, 3, " ") + "\r\n";
}

std::string write_stream(const Sky& sky, const std::string& folder) {
    std::string path = folder + "varnel.txt";
    std::ofstream out = create_file(path);
    out << format("%%F %d 0\r\n*1 0 0 4711 0 0\r\n*2 0 103 0 1\r\n*3 SIMULATED\r\n\x03\r\n",
                  sky.scenario().week % 1024);
    sky.for_each_epoch([&](const SkyEpoch& epoch) {
        for (const Orbit& orbit : epoch.new_orbits) out << ephemeris(orbit) << almanac(orbit.almanac());
        out << measurements(sky, epoch);
    });
    return path;
}

void adapt(Scenario& scenario) {
    scenario.channels = std::min(scenario.channels, 10);
    // Beyond a second the header states the interval in the receiver's cycles of 0.6 s.
    if (scenario.interval > 1) scenario.interval = std::ceil(scenario.interval / 0.6) * 0.6;
    // The decoder takes the receiver's clock out.
    scenario.clock_offset = scenario.clock_drift = 0;
}

}  // namespace

std::string ephemeris(const Orbit& orbit) {
    return format("%%E %d %lld\r\n0 %d\r\n", orbit.stated_week() % 1024, std::llround(orbit.stated_seconds() * 10),
                  orbit.prn) +
           words(orbit.subframe(1)) + words(orbit.subframe(2)) + words(orbit.subframe(3));
}

std::string almanac(const Almanac& almanac) {
    return format("%%A 0 0\r\n0 %d\r\n", almanac.week % 1024) + words(almanac.page());
}

std::string measurements(const Sky& sky, const SkyEpoch& epoch, double carrier_origin) {
    constexpr long long kCarrierModulus = 100'000'000'000;
    std::string text = format("%%R %d %lld\r\n", epoch.week % 1024, std::llround(epoch.seconds * 10));
    std::size_t channel = 0;
    for (const Signal& at_epoch : epoch.signals) {
        const Signal signal = sky.observe(at_epoch.prn, epoch.time + at_epoch.code[kL1] / kLightSpeed);
        const long long carrier = std::llround((carrier_origin - signal.carrier[kL1]) * 1000) % kCarrierModulus;
        text += format("*%zX %10lld %11lld %2d %2ld 0 0\r\n", ++channel,
                       std::llround(signal.code[kL1] / kLightSpeed * 1e10),
                       (carrier + kCarrierModulus) % kCarrierModulus, signal.prn, std::lround(signal.snr[kL1]));
    }
    return text;
}

}  // namespace varnel_text

Format varnel_text_format() {
    // The decoder's fix takes the time of sending for that of reception, so that each satellite stands some 70 ms
    // back along its orbit. In some skies that puts an epoch's fix 250 m off, and the clock that it takes out of
    // every code and carrier alike 150 m.
    return {.name = "varnel_text",
            .type = DT_VARNEL,
            .write = varnel_text::write_stream,
            .adapt = varnel_text::adapt,
            .fidelity = {.time_s = 0.1,
                         .code_m = 0.1,
                         .carrier_cycles = 0.5,
                         .carrier_has_offset = true,
                         .carrier_is_reversed = true,
                         .code_without_phase_m = 20,
                         .solved_clock_m = 200,
                         .position_m = 150}};
}

}  // namespace support
