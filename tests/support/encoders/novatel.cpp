#include "support/encoders/novatel.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/format.h"
#include "support/packing.h"

namespace support {
namespace novatel {
namespace {

using platform::format;

double as_ratio(double decibels) {
    return std::pow(10, decibels / 10);
}

std::string line_of(const std::string& fields) {
    return format("$%s*%02X\r\n", fields.c_str(), xor_of(fields));
}

std::string ephemeris_line(const Orbit& orbit) {
    std::string fields = format("REPA,%d", orbit.prn);
    for (const int number : {1, 2, 3}) fields += ',' + hex(whole_subframe(orbit, number));
    return line_of(fields);
}

std::string range_body(const SkyEpoch& epoch) {
    Packer out;
    out.le<std::int32_t>(epoch.week % 1024).le<double>(epoch.seconds).le<std::int32_t>(epoch.signals.size());
    out.le<std::uint32_t>(0xF7);
    for (const Signal& s : epoch.signals) {
        Packer item;
        item.le<std::int32_t>(s.prn).le<double>(s.code[kL1]).at(20).le<double>(-s.carrier[kL1]);
        item.at(36).le<double>(-s.doppler[kL1]).at(60).le<double>(as_ratio(s.snr[kL1]));
        out.text(item.bytes(), 80);
    }
    return out.bytes();
}

std::string channel_body(const SkyEpoch& epoch, unsigned tracking) {
    Packer out;
    out.le<std::int32_t>(epoch.week % 1024).le<double>(epoch.seconds).le<std::int32_t>(2 * epoch.signals.size());
    out.zeros(4);
    for (const Signal& s : epoch.signals) {
        for (const unsigned band : {kL1, kL2}) {
            out.le<std::int32_t>(s.prn).le<double>(s.code[band]).le<float>(0.1).le<double>(-s.carrier[band]);
            out.le<float>(0.01).le<float>(s.doppler[band]).le<float>(s.snr[band]).le<float>(100);
            out.le<std::uint32_t>(tracking | band << 20);
        }
    }
    return out.bytes();
}

std::string compressed_item(const Signal& s, unsigned band, unsigned tracking) {
    const std::int64_t code = std::llround(s.code[band] * 128);
    const std::int64_t phase = std::llround(std::fmod(-s.carrier[band], 1 << 23) * 256);
    const std::int64_t doppler = std::llround(s.doppler[band] * 256);
    Packer out;
    out.le<std::uint32_t>(s.prn | (static_cast<int>(s.snr[band]) - 20) << 6 | 0x12345 << 11).le<std::int32_t>(phase);
    out.le<std::uint32_t>(doppler * 16 + (code >> 32)).le<std::uint32_t>(code);
    return out.le<std::uint32_t>((tracking | band << 20) << 8 | 0x21).bytes();
}

/// `by_band` puts all observations of the first frequency before those of the second.
std::string compressed_body(const SkyEpoch& epoch, unsigned tracking, bool by_band) {
    Packer out;
    out.le<std::uint16_t>(2 * epoch.signals.size()).le<std::uint16_t>(epoch.week % 1024);
    out.le<std::uint32_t>(std::llround(epoch.seconds * 100)).zeros(4);
    std::string last;
    for (const Signal& s : epoch.signals) {
        out.raw(compressed_item(s, kL1, tracking));
        last += compressed_item(s, kL2, tracking);
        if (!by_band) out.raw(std::exchange(last, ""));
    }
    return out.raw(last).bytes();
}

std::string single_body(const SkyEpoch& epoch, double ticks_per_second) {
    Packer out;
    out.le<std::uint16_t>(epoch.week % 1024).le<std::uint32_t>(std::llround(epoch.seconds * ticks_per_second));
    out.le<std::uint8_t>(epoch.signals.size());
    for (const Signal& s : epoch.signals) {
        out.byte(s.prn).le<double>(s.code[kL1]).le<double>(-s.carrier[kL1]).le<float>(-s.doppler[kL1]);
        out.le<float>(s.snr[kL1]).zeros(8);
    }
    return out.bytes();
}

std::string dual_body(const SkyEpoch& epoch) {
    Packer out;
    out.le<std::uint8_t>(epoch.signals.size()).le<std::uint16_t>(epoch.week % 1024);
    out.le<std::uint32_t>(std::llround(epoch.seconds * 1000)).zeros(8);
    for (const Signal& s : epoch.signals) {
        Packer item;
        item.byte(s.prn).le<double>(s.code[kL1]).le<double>(s.code[kL2]);
        item.le<double>(-s.carrier[kL1]).le<double>(-s.carrier[kL2]);
        item.le<float>(-s.doppler[kL1]).at(41).le<float>(-s.doppler[kL2]);
        out.raw(item.at(78).le<float>(s.snr[kL1]).at(86).le<float>(s.snr[kL2]).at(94).byte(2).bytes());
    }
    return out.bytes();
}

/// Title, signature and padding; the content follows.
Packer prologue(std::string_view title_and_marks, int kind) {
    Packer out;
    out.raw(title_and_marks).raw("POSITAG").byte(kind).at(title_and_marks.find('\x1A') + 68);
    return out;
}

std::string place_of(const Scenario& scenario) {
    Packer out;
    for (const double degrees : {scenario.latitude_deg, scenario.longitude_deg}) {
        out.be<double>(degrees * std::numbers::pi / 180);
    }
    return out.be<double>(scenario.height_m).bytes();
}

std::string tagged_header(const Scenario& scenario, std::size_t first_site, bool code_only) {
    Packer block;
    block.text("BOUNDARY STONE", 17).text("NORTH", 5).at(23).be<float>(1.5).be<std::uint16_t>(scenario.week % 1024);
    // The field holds at most 655.35 s; a longer interval is left unset.
    const double hundredths = scenario.interval * 100;
    block.at(39).raw(place_of(scenario)).at(71).be<std::uint16_t>(hundredths <= 0xFFFF ? hundredths : 0);
    block.at(369).byte(code_only ? 1 : 0).le<std::int32_t>(first_site);
    return prologue("Observations\r\n\x1A", 6).text(block.bytes(), 512).bytes();
}

/// A site record and its information record, for the file offset `offset`.
std::string site_records(const Scenario& scenario, const Site& site, std::size_t offset, bool is_last) {
    Packer record;
    record.le<std::int32_t>(site.name.empty() ? 0 : offset + 40).at(8).le<std::int32_t>(is_last ? 0 : offset + 105);
    record.at(16);
    for (const double time : {site.start, site.end}) {
        record.le<std::uint16_t>((scenario.week + static_cast<int>(time / kWeek)) % 1024);
        record.le<std::uint32_t>(std::llround(std::fmod(time, kWeek) * 100));
    }
    Packer information;
    information.at(4).text(site.name, 8).at(21).be<double>(1.75).raw(place_of(scenario));
    return sync_block(15100, record.bytes()) + sync_block(15300, information.bytes());
}

std::string write_ascii(const Sky& sky, const std::string& folder) {
    std::string path = folder + "text.log";
    std::ofstream out = create_file(path);
    sky.for_each_epoch([&](const SkyEpoch& epoch) {
        for (const Orbit& orbit : epoch.new_orbits) out << ephemeris_line(orbit);
        out << range_line(epoch);
    });
    return path;
}

template <int number>
std::string write_binary(const Sky& sky, const std::string& folder) {
    std::string path = folder + "logs.gps";
    std::ofstream out = create_file(path);
    sky.for_each_epoch([&](const SkyEpoch& epoch) {
        for (const Orbit& orbit : epoch.new_orbits) out << sync_block(14, raw_ephemeris(orbit) + std::string(2, '\0'));
        if (number == 32 && epoch.index % 3 == 0) out << "Com1>\r\n";
        out << epoch_message(number, epoch);
    });
    return path;
}

template <int number>
std::string write_tagged(const Sky& sky, const std::string& folder) {
    // A day of messages is not held in memory, so the header learns afterwards where its site stands.
    std::ofstream out = create_file(folder + "tagged.gps");
    out << tagged_header(sky.scenario(), 0, false);
    sky.for_each_epoch([&](const SkyEpoch& epoch) { out << epoch_message(number, epoch); });
    const auto site_offset = static_cast<std::size_t>(out.tellp());
    out << site_records(sky.scenario(), {"PILLAR", 0, sky.end() + 1}, site_offset, true);
    out.seekp(0) << tagged_header(sky.scenario(), site_offset, false);
    create_file(folder + "tagged.orb") << orbit_file(sky.orbits());
    return folder + "tagged.gps";
}

const Fidelity kOneBand{.dopplers = {kL1}};
const Fidelity kTwoBands{.codes = {kL1, kL2}, .carriers = {kL1, kL2}, .dopplers = {kL1, kL2}};

}  // namespace

std::string range_line(const SkyEpoch& epoch, std::string_view status) {
    std::string fields = format("RNGA,%d,%.2f,%zu,", epoch.week % 1024, epoch.seconds, epoch.signals.size());
    fields += status;
    for (const Signal& s : epoch.signals) {
        fields += format(",%d,%.3f,0.125,%.3f,0.012,%.3f,0.100,0.000,%.1f,1234.560,E04", s.prn, s.code[kL1],
                         -s.carrier[kL1], -s.doppler[kL1], as_ratio(s.snr[kL1]));
    }
    return line_of(fields);
}

std::string epoch_message(int number, const SkyEpoch& epoch, unsigned tracking) {
    switch (number) {
        case 11: return sync_block(number, range_body(epoch));
        case 32: return sync_block(number, channel_body(epoch, tracking));
        case 33:
        case 65: return sync_block(number, compressed_body(epoch, tracking, number == 65));
        case 10000: return sync_block(number, single_body(epoch, 100));
        case 10001: return sync_block(number, single_body(epoch, 1000));
        default: return sync_block(number, dual_body(epoch));
    }
}

std::string tagged_recording(const Scenario& scenario, std::string_view messages, const std::vector<Site>& sites,
                             bool code_only) {
    const std::size_t first_site = sites.empty() ? 0 : tagged_header(scenario, 0, false).size() + messages.size();
    Packer out;
    out.raw(tagged_header(scenario, first_site, code_only)).raw(messages);
    for (const Site& site : sites) out.raw(site_records(scenario, site, out.size(), &site == &sites.back()));
    return out.bytes();
}

std::string orbit_file(const std::vector<Orbit>& orbits) {
    Packer out = prologue("Orbits\x1A\x1A", 7);
    for (const Orbit& o : orbits) {
        out.byte(o.prn).le<std::uint16_t>(o.week % 1024).zeros(8);
        for (const double term : {o.tgd, 1.0 * o.iode, o.toc, o.af2, o.af1, o.af0}) out.be<double>(term);
        out.byte(o.iode);
        for (const double term : {o.crs, o.delta_n, o.m0, o.cuc, o.e, o.cus, o.sqrt_a, o.toe, o.cic, o.omega0, o.cis,
                                  o.i0, o.crc, o.omega, o.omega_dot, o.idot}) {
            out.be<double>(term);
        }
        out.byte(o.health).byte(o.ura);
    }
    return out.bytes();
}

}  // namespace novatel

using novatel::kOneBand;
using novatel::kTwoBands;
using novatel::write_binary;
using novatel::write_tagged;

Format novatel_ascii_format() {
    return {.name = "novatel_ascii", .filter = DT_NOVATEL_ASCII, .write = novatel::write_ascii, .fidelity = kOneBand};
}

Format novatel_binary_format() {
    return {.name = "novatel_binary", .filter = DT_NOVATEL_BINARY, .write = write_binary<11>, .fidelity = kOneBand};
}

Format novatel_channels_format() {
    return {.name = "novatel_channels", .filter = DT_NOVATEL_BINARY, .write = write_binary<32>, .fidelity = kTwoBands};
}

Format novatel_compressed_format() {
    return {
        .name = "novatel_compressed", .filter = DT_NOVATEL_BINARY, .write = write_binary<33>, .fidelity = kTwoBands};
}

Format novatel_tagged_compressed_format() {
    Fidelity fidelity = kTwoBands;
    fidelity.doppler_hz = 1.01;
    return {.name = "novatel_tagged_compressed", .type = DT_NOVATEL, .write = write_tagged<65>, .fidelity = fidelity};
}

Format novatel_tagged_single_format() {
    return {.name = "novatel_tagged_single", .type = DT_NOVATEL, .write = write_tagged<10001>, .fidelity = kOneBand};
}

Format novatel_tagged_dual_format() {
    return {.name = "novatel_tagged_dual", .type = DT_NOVATEL, .write = write_tagged<25001>, .fidelity = kTwoBands};
}

}  // namespace support
