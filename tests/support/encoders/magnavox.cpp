#include "support/encoders/magnavox.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"
#include "support/packing.h"

namespace support {
namespace magnavox {
namespace {

constexpr std::int64_t kWeekMs = 604'800'000;
constexpr double kCyclesPerMs = kFrequency[kL1] / 1000;

std::string armoured(std::string bytes) {
    bytes += static_cast<char>(xor_of(bytes));
    for (char& c : bytes) c = static_cast<char>(c + 37 == 127 ? 0xF7 : c + 37);
    return bytes;
}

/// A satellite keeps its channel for as long as it is tracked.
void assign(std::vector<Channel>& channels, const std::vector<Signal>& signals) {
    for (Channel& channel : channels) channel.valid = false;
    for (const bool newcomers : {false, true}) {
        for (const Signal& signal : signals) {
            auto place = std::find_if(channels.begin(), channels.end(),
                                      [&](const Channel& c) { return c.signal.prn == signal.prn; });
            if (place == channels.end() && newcomers) {
                place = std::find_if(channels.begin(), channels.end(), [](const Channel& c) { return !c.valid; });
            }
            if (place != channels.end()) *place = {true, signal};
        }
    }
}

/// With no channels, text records are written.
template <int kChannels>
std::string write_log(const Sky& sky, const std::string& folder) {
    std::string path = folder + "magnavox.log";
    std::ofstream out = create_file(path);
    std::vector<Channel> channels(kChannels);
    sky.for_each_epoch([&](const SkyEpoch& epoch) {
        for (const Orbit& orbit : epoch.new_orbits) out << ephemeris(orbit);
        if (channels.empty()) {
            for (const Signal& signal : epoch.signals) out << text_record(epoch.seconds, signal);
        } else {
            assign(channels, epoch.signals);
            out << block(epoch.seconds, channels);
        }
    });
    return path;
}

/// The code is recorded in whole cycles.
const Fidelity kFidelity = {.code_m = 0.1};

}  // namespace

std::string block(double seconds_of_week, const std::vector<Channel>& channels, std::int64_t clock_error_ms) {
    constexpr int kLongestFlightMs = 95;
    const std::int64_t now = std::llround(seconds_of_week * 1000);
    BitPacker bits(7);
    bits.put((now + clock_error_ms + kWeekMs) % kWeekMs, 30).put((now - kLongestFlightMs + kWeekMs) % kWeekMs, 30);
    bits.put(0, 22);
    for (const Channel& channel : channels) {
        const double carrier = channel.signal.carrier[kL1];
        const double flight_ms = std::ceil(carrier / kCyclesPerMs);
        const std::int64_t fractions = std::llround((flight_ms * kCyclesPerMs - carrier) * 256) + 128;
        bits.put(channel.valid ? 1 : 0, 1).put(channel.signal.prn, 6).scaled(kLongestFlightMs - flight_ms, 5, 0);
        bits.put(fractions / 256, 21).put(fractions % 256, 8);
        bits.scaled(carrier - channel.signal.code[kL1] / kWavelength[kL1] + 512, 10, 0).put(512, 10);
        bits.put(channel.lock, 4).scaled(channel.signal.snr[kL1] - 25, 5, 0).put(channel.status, 2);
    }
    return (channels.size() == 6 ? "   2 " : "   3 ") + armoured(bits.bytes()) + "\r\n";
}

std::string text_record(double seconds_of_week, const Signal& signal, char mark) {
    // The milliseconds take most of the flight time; the further cycles make up for that and lead to the code.
    constexpr long kFlightMs = 75;
    const long now = std::lround(seconds_of_week * 1000);
    const long fractions = std::lround(-signal.carrier[kL1] * 256);
    const long further = std::lround(kFlightMs * kCyclesPerMs - signal.code[kL1] / kWavelength[kL1] -
                                     static_cast<double>(fractions) / 256);
    return platform::format("   1  0 %2d %9ld %9ld %10ld %9ld %4ld 0 %3ld  %c\r\n", signal.prn, now,
                            (now - kFlightMs + long{kWeekMs}) % kWeekMs, fractions / 256, further, fractions % 256,
                            std::lround(signal.snr[kL1]), mark);
}

std::string ephemeris(const Orbit& orbit) {
    std::string text = platform::format(" 200 %d\r\n", orbit.prn);
    for (const int number : {1, 2, 3}) {
        text += platform::format(" %d %s\r\n", 200 + number, hex(orbit.subframe(number), 1, " ").c_str());
    }
    return text;
}

}  // namespace magnavox

Format magnavox_mx4200_format() {
    return {.name = "magnavox_mx4200",
            .type = DT_MAGNAVOX_MX4200,
            .write = magnavox::write_log<6>,
            .adapt = [](Scenario& scenario) { scenario.channels = std::min(scenario.channels, 6); },
            .fidelity = magnavox::kFidelity};
}

Format magnavox_mx9000_format() {
    return {.name = "magnavox_mx9000",
            .type = DT_MAGNAVOX_MX9000,
            .write = magnavox::write_log<12>,
            .adapt = [](Scenario& scenario) { scenario.channels = std::min(scenario.channels, 12); },
            .fidelity = magnavox::kFidelity};
}

Format magnavox_text_format() {
    return {.name = "magnavox_text",
            .type = DT_MAGNAVOX_MX9000,
            .write = magnavox::write_log<0>,
            .fidelity = magnavox::kFidelity};
}

}  // namespace support
