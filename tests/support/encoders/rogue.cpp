#include "support/encoders/rogue.h"

#include "platform/format.h"
#include "support/packing.h"

namespace support::rogue {
namespace {

using platform::format;

constexpr double kCaChip = kLightSpeed / 1.023e6;  // m
constexpr double kPChip = kCaChip / 10;            // m

std::string text_site(const std::string& name, double antenna_height, const Vector3& p) {
    return format("1\n%s\n%.4f\nT-0123\n0\n0\n0\n0\n0\n%.4f\n%.4f\n%.4f\n0\n1998 3 26 12 0 0.0\n.\n", name.c_str(),
                  antenna_height, p[0], p[1], p[2]);
}

std::string text_observation(int week, double seconds, const Signal& s, const Tracking& tracking) {
    std::string block = format("%d\n%d %.3f\n1 %d %d 0\n", tracking.cross_correlated ? 15 : 9, week, seconds, s.prn,
                               tracking.lock_lost ? 0x20 : 0);
    for (const Band band : {kL1, kL2}) {
        block += format("%d %.3f 0.25 %.4f\n", tracking.signal, s.code[band], s.carrier[band] * kWavelength[band]);
    }
    return block + ".\n";
}

std::string text_solution(int week, double seconds, const Vector3& p, double deviation) {
    return format("D\n%d %.3f\n%.3f %.3f %.3f\n%.1f 0 0\n-1.5\n1\n9\n0\n0\n.\n", week, seconds, p[0], p[1], p[2],
                  deviation);
}

std::string text_ephemeris(const Orbit& orbit) {
    std::string block = format("E\n%d %.1f\n%d\n", orbit.stated_week(), orbit.stated_seconds(), orbit.prn);
    for (const int number : {1, 2, 3}) block += hex(orbit.subframe(number), 1, " ") + '\n';
    return block + ".\n";
}

Packer binary_start(int type, int size, int subject, int week = 0, double seconds = 0) {
    return Packer().zeros(size).at(0).byte(type).byte(size).byte(subject).at(4).be<std::uint32_t>(week * kWeek +
                                                                                                  seconds);
}

std::string binary_site(const std::string& name, double antenna_height, const Vector3& p) {
    Packer out = binary_start('9', 216, 123);
    out.text(name, 8).be<std::int32_t>(antenna_height * 100).at(34).text("PILLAR", 16);
    return out.at(80).be<double>(p[0]).be<double>(p[1]).be<double>(p[2]).bytes();
}

std::string binary_observation(int week, double seconds, const Signal& s, const Tracking& tracking) {
    Packer out = binary_start('h', 48, s.prn, week, seconds);
    out.at(9).byte((tracking.cross_correlated ? 0x80 : 0) | (tracking.lock_lost ? 0x20 : 0));
    for (int i = 0; i < 3; ++i) out.be<std::uint16_t>(tracking.signal);
    const double phase = s.carrier[kL1] + 0.25;
    const double range = s.code[kL1] + 3;
    out.be<double>(phase).be<double>(range / kCaChip);
    for (const Band band : {kL1, kL2}) {
        out.be<float>(phase - s.carrier[band] * kFrequency[kL1] / kFrequency[band]);
        out.be<float>((range - s.code[band]) / kPChip);
    }
    return out.bytes();
}

std::string binary_solution(int week, double seconds, const Vector3& p, double deviation) {
    Packer out = binary_start(4, 112, 0, week, seconds);
    return out.at(16).be<double>(p[0]).be<double>(p[1]).be<double>(p[2]).at(48).be<float>(deviation).bytes();
}

std::string binary_ephemeris(const Orbit& orbit) {
    Packer out = binary_start('e', 84, orbit.prn, orbit.stated_week(), orbit.stated_seconds());
    return out.at(12).raw(orbit.subframe(1)).raw(orbit.subframe(2)).raw(orbit.subframe(3)).bytes();
}

std::string old_ephemeris(const Orbit& orbit) {
    std::string block = format("EPH\n%d %.1f\n%d\n", orbit.stated_week(), orbit.stated_seconds(), orbit.prn);
    for (const int number : {1, 2, 3}) {
        const std::string digits = hex(orbit.subframe(number));
        for (std::size_t i = 0; i < digits.size(); i += 8) {
            block += format(" %lX", std::stoul(digits.substr(i, 8), nullptr, 16));
        }
        block += '\n';
    }
    return block;
}

std::string write(const Sky& sky, std::string path, const std::string& start, const Dialect& dialect) {
    std::ofstream out = create_file(path);
    out << start;
    sky.for_each_epoch([&](const SkyEpoch& epoch) { out << dialect.epoch(epoch); });
    return path;
}

std::string write_text(const Sky& sky, const std::string& folder) {
    return write(sky, folder + "simu.cas", text().start + text_site("SIMU", 1.5, sky.position()), text());
}

/// No position was entered, so the decoder has to find one.
std::string write_binary(const Sky& sky, const std::string& folder) {
    return write(sky, folder + "simu.tbi", binary().start + binary_site("SIMU", 1.5, {}), binary());
}

std::string write_old(const Sky& sky, const std::string& folder) {
    const auto observation = [](int week, double seconds, const Signal& signal, const Tracking& /*tracking*/) {
        return old_observation(week, seconds, signal);
    };
    return write(sky, folder + "simu.rog", old_header(sky.position()),
                 {"old", "", nullptr, observation, nullptr, old_ephemeris});
}

void eight_channels(Scenario& scenario) {
    scenario.channels = 8;
}

const Fidelity kTwoBands{.codes = {kL1, kL2}, .carriers = {kL1, kL2}};

}  // namespace

std::string Dialect::epoch(const SkyEpoch& epoch, const Tracking& tracking) const {
    std::string bytes;
    for (const Orbit& orbit : epoch.new_orbits) bytes += ephemeris(orbit);
    for (const Signal& signal : epoch.signals) bytes += observation(epoch.week, epoch.seconds, signal, tracking);
    return bytes;
}

const Dialect& text() {
    static const Dialect dialect{"text",        "-\nBlock Type 1 definition - file header\n1 site name\n.\n",
                                 text_site,     text_observation,
                                 text_solution, text_ephemeris};
    return dialect;
}

const Dialect& binary() {
    static const Dialect dialect{"binary",        "\xFF\x10" + std::string(14, '\xAA'),
                                 binary_site,     binary_observation,
                                 binary_solution, binary_ephemeris};
    return dialect;
}

std::string binary_almanac(const Almanac& almanac) {
    return binary_start('d', 36, almanac.prn).at(12).raw(almanac.page()).bytes();
}

std::string old_header(const Vector3& p, const std::string& antenna_height) {
    return "HDR\n\nRECEIVER    SNR-8\n\nV 5.60\n\nMONUMENT      PILLAR 7\nANTENNA HEIGHT      " + antenna_height +
           format("\n\n\n\n\n\n\nX     %16.4f\nY     %16.4f\nZ     %16.4f\n\n\n", p[0], p[1], p[2]);
}

std::string old_observation(int week, double seconds, const Signal& s) {
    const auto line = [&](Band band, double chip) {
        return format("450 %.6f 0 0 0 %.3f\n", s.code[band] / chip, -s.carrier[band]);
    };
    return format("PCD\n%d %.3f\n1 %d\n", week, seconds, s.prn) + line(kL1, kCaChip) + line(kL1, kPChip) +
           line(kL2, kPChip);
}

Format text_format() {
    return {"rogue_text", DT_ROGUE_CONAN, DT_ANY, write_text, eight_channels, kTwoBands};
}

Format binary_format() {
    return {"rogue_binary", DT_ROGUE_BINARY, DT_ANY, write_binary, eight_channels, kTwoBands};
}

Format old_format() {
    const Fidelity three_signals{.codes = {kL1, kL1, kL2}, .carriers = {kL1, kL1, kL2}, .position_m = 0.001};
    return {"rogue_old", DT_NONE, DT_ROGUE_OLD, write_old, eight_channels, three_signals};
}

}  // namespace support::rogue
