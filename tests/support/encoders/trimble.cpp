/*
 * Writes a simulated survey as a chain of records that each begin with 't', in two layouts. The
 * epoch layout puts all satellites of an epoch, and the ephemerides that came with it, into one
 * data file. The satellite layout gives each satellite a record of its own and keeps the orbits in
 * a companion file beside the data. The body builders return plain strings which record() frames,
 * and the Format functions choose the layout, the file name and the variant.
 */
#include "support/encoders/trimble.h"

#include <cmath>
#include <map>
#include <numbers>

#include "support/packing.h"

namespace support::trimble {
namespace {

constexpr double kDopplerOffset = 4092000;
constexpr double kLightMillisecond = kLightSpeed / 1000;

/// From af2 to af0, as both ephemeris layouts have them.
void put_clock(Packer& out, const Orbit& o) {
    out.le<double>(o.af2).le<double>(o.af1).le<double>(o.af0);
}

/// From Crs to the root of the semi-major axis.
void put_shape(Packer& out, const Orbit& o) {
    out.le<double>(o.crs);
    // Division by pi gives semicircles; the shape's lengths, Crs and the root of the axis, are
    // written unchanged.
    for (const double angle : {o.delta_n, o.m0, o.cuc}) out.le<double>(angle / std::numbers::pi);
    out.le<double>(o.e).le<double>(o.cus / std::numbers::pi).le<double>(o.sqrt_a);
}

/// From Cic to IDOT.
void put_orientation(Packer& out, const Orbit& o) {
    for (const double angle : {o.cic, o.omega0, o.cis, o.i0}) out.le<double>(angle / std::numbers::pi);
    out.le<double>(o.crc);
    for (const double angle : {o.omega, o.omega_dot, o.idot}) out.le<double>(angle / std::numbers::pi);
}

std::string write_epochs(const Sky& sky, const std::string& path, int epochs_per_site) {
    std::ofstream file = create_file(path);
    file << receiver_record(sky.scenario().week);
    sky.for_each_epoch([&](const SkyEpoch& epoch) {
        // With epochs_per_site 0 the file has no sites at all. Otherwise mark 49 closes the site
        // before, which the first one lacks, and mark 48 opens the next; the last site ends with
        // the file, without a mark.
        if (epochs_per_site > 0 && epoch.index % epochs_per_site == 0) {
            file << (epoch.index > 0 ? mark(49) : "") << mark(48) << site_record("P" + std::to_string(epoch.index));
        }
        file << epoch_record(epoch);
    });
    return path;
}

/// The latest orbit of each satellite, as a receiver that rewrites its companion with each new one, and begins it
/// anew when it starts again after a pause, leaves it.
std::vector<Orbit> latest_orbits(const Sky& sky) {
    std::map<int, Orbit> latest;
    const int stretch = sky.scenario().stretch;
    sky.for_each_epoch([&](const SkyEpoch& epoch) {
        // Clearing has to come before the epoch's own orbits are added, or those heard right after
        // a pause would be lost. A stretch of 0 means that nothing is cleared.
        if (stretch > 0 && epoch.index % stretch == 0) latest.clear();
        for (const Orbit& orbit : epoch.new_orbits) latest.insert_or_assign(orbit.prn, orbit);
    });
    std::vector<Orbit> orbits;
    for (const auto& [prn, orbit] : latest) orbits.push_back(orbit);
    return orbits;
}

std::string write_satellites(const Sky& sky, const std::string& folder, bool latest_orbits_only) {
    // The stream is a temporary, so the companion file is complete and closed before the data file
    // is begun.
    create_file(folder + "chain001.eph") << companion_file(latest_orbits_only ? latest_orbits(sky) : sky.orbits());
    std::ofstream file = create_file(folder + "chain001.dat");
    file << record(6, 0, Packer().at(153).byte(18).byte(1).at(160).bytes());
    // The satellite records give the time without a week. When this record is left out, the week
    // is found only in the companion file.
    if (!latest_orbits_only) file << record(5, 1, Packer().at(16).le<std::int16_t>(sky.scenario().week).bytes());
    sky.for_each_epoch([&](const SkyEpoch& epoch) { file << satellite_records(epoch); });
    return folder + "chain001.dat";
}

}  // namespace

// The length counts the four head bytes. Types 12 and 17 use the third byte for its upper half and
// ignore `subtype`: an epoch of 8 satellites with 72 bytes each has the length 597, written as
// 0x55 and 0x02. Bodies of other types must stay within 251 bytes.
std::string record(int type, int subtype, std::string_view body) {
    const auto length = static_cast<int>(body.size()) + 4;
    return Packer()
        .byte('t')
        .byte(length)
        .byte(type == 12 || type == 17 ? length >> 8 : subtype)
        .byte(type)
        .raw(body)
        .bytes();
}

std::string receiver_record(int week, bool dual_frequency, double antenna_height) {
    Packer out;
    out.byte(dual_frequency ? 24 : 12).byte(dual_frequency).le<std::int16_t>(350).le<std::int16_t>(351);
    return record(12, 0, out.at(14).le<std::int16_t>(week).at(56).le<double>(antenna_height).bytes());
}

std::string position_record(const Scenario& place, double seconds, bool valid) {
    Packer out;
    out.le<double>(place.latitude_deg / 180).le<double>(place.longitude_deg / 180).le<double>(place.height_m);
    // The clock offset goes in as a distance, in metres.
    out.le<double>(place.clock_offset * kLightSpeed);
    return record(11, 0, out.at(72).le<std::int32_t>(seconds * 1000).byte(valid).bytes());
}

std::string ephemeris_record(const Orbit& o) {
    Packer out;
    // The IODE is written twice, in 16 bits and again as a byte at 7.
    out.byte(o.prn).at(2).le<std::int16_t>(o.week_beside_toe()).le<std::int16_t>(o.iode).at(7).byte(o.iode);
    out.at(12).le<std::int32_t>(o.toc).le<std::int32_t>(o.toe).le<double>(o.tgd);
    put_clock(out, o);
    put_shape(out, o);
    put_orientation(out, o);
    return record(21, 0, out.le<std::uint32_t>(o.health << 4 | o.ura << 11).bytes());
}

std::string satellite_block(const Signal& s, int marks, int kinds) {
    Packer out;
    out.byte(s.prn).byte(marks).byte(kinds).byte(1).le<std::int16_t>(s.elevation_deg).le<std::int16_t>(s.azimuth_deg);
    out.le<double>(s.snr[kL1]).le<double>(s.code[kL1]).le<double>(-s.carrier[kL1]).le<double>(s.doppler[kL1]).zeros(8);
    if ((marks & kWithL2) != 0) {
        // Without L2 code the carrier is counted in half cycles, so 10 cycles become -20; with it
        // they are whole and give -10. The code that follows is the difference from L1, not a full
        // range.
        out.le<double>(s.snr[kL2]).le<double>(-s.carrier[kL2] * ((marks & kWithL2Code) != 0 ? 1 : 2));
        out.le<double>(s.code[kL2] - s.code[kL1]);
    }
    return out.bytes();
}

// `count` is taken on trust and has to match the number of blocks, which start at byte 17 of the
// body.
std::string epoch_record(double seconds, int count, std::string_view blocks) {
    return record(17, 0, Packer().le<double>(seconds * 1000).at(16).byte(count).raw(blocks).bytes());
}

std::string epoch_record(const SkyEpoch& epoch) {
    std::string ephemerides;
    std::string blocks;
    for (const Orbit& orbit : epoch.new_orbits) ephemerides += ephemeris_record(orbit);
    for (const Signal& signal : epoch.signals) blocks += satellite_block(signal);
    // Ephemerides go ahead of the epoch that they came with.
    return ephemerides + epoch_record(epoch.seconds, static_cast<int>(epoch.signals.size()), blocks);
}

std::string satellite_body(const Signal& s, double seconds, double lock_count) {
    // Despite its name this is a length: the whole light milliseconds in the code, in metres. A
    // code of 21,000,000 m holds 70 of them, 20,985,472.06 m, and leaves 14,527.94 m. The division
    // by the Doppler term then stretches that rest slightly, by 1.5 cm at 1575.42 Hz.
    const double whole_ms = std::floor(s.code[kL1] / kLightMillisecond) * kLightMillisecond;
    const double fraction = (s.code[kL1] - whole_ms) / (1 - s.doppler[kL1] / kFrequency[kL1]);
    const double coarse = s.code[kL1] + s.satellite_clock * kLightSpeed;

    Packer out;
    // The coarse range is split over two doubles, and only their sum means anything. It has the
    // satellite's clock taken out, so it differs from the measured code.
    out.at(8).le<double>(coarse - 1e6).le<double>(1e6).at(48).le<double>(seconds * 1000).le<double>(fraction);
    out.at(73).byte(14).byte(77).at(77).byte(s.prn);
    struct Offsets {
        std::size_t lock, fraction, integrated, doppler;
    };
    for (const Band band : {kL1, kL2}) {
        // The fields of the two bands lie in different orders, hence a table of positions instead
        // of a running layout.
        const Offsets at = band == kL1 ? Offsets{24, 32, 40, 64} : Offsets{102, 78, 110, 86};
        // L2 is counted in half cycles, so its unit is half a wavelength, about 12.2 cm.
        const double counts_per_cycle = band == kL1 ? 1 : 2;
        const double unit = kWavelength[band] / counts_per_cycle;
        const double count = -s.carrier[band] * counts_per_cycle;
        // What is missing to the next whole count, from 0 to below 1, as a length: a count of
        // 100.25 gives 0.75 units.
        out.at(at.lock).le<double>(lock_count).at(at.fraction).le<double>((std::ceil(count) - count) * unit);
        out.at(at.integrated).le<double>((count - fraction * s.doppler[band] / kLightSpeed) * unit);
        // Stored as a difference from the offset: a Doppler of 1000 Hz becomes 4091000.
        out.at(at.doppler).le<double>(kDopplerOffset - s.doppler[band]);
    }
    return out.bytes();
}

std::string satellite_records(const SkyEpoch& epoch) {
    std::string chain;
    for (const Signal& s : epoch.signals)
        chain += record(7, &s != &epoch.signals.back(), satellite_body(s, epoch.seconds));
    return chain;
}

std::string companion_block(const Orbit& o) {
    Packer out;
    out.le<double>(o.week_beside_toe()).at(24).le<double>(o.iode).le<double>(o.toc);
    put_clock(out, o);
    // The argument is evaluated first, so the IODE lands in front of Crs, and toe in the same way
    // in front of Cic.
    put_shape(out.le<double>(o.iode), o);
    put_orientation(out.le<double>(o.toe), o);
    const Almanac a = o.almanac();
    out.le<double>(a.week).zeros(8);
    for (const double value : {a.e, a.toa, a.inclination, a.omega_dot, a.sqrt_a, a.omega0, a.omega, a.m0}) {
        out.le<double>(value);
    }
    return out.at(324).byte(a.health).at(336).bytes();
}

std::string companion_file(const std::vector<Orbit>& orbits) {
    Packer out;
    out.raw("t").at(3).byte(3).at(4 + 336 * kConstellationSize);
    // Each satellite has a fixed slot, number 1 at byte 4 and number 2 at 340. Going backwards
    // lets the earliest orbit in the list overwrite later ones of the same satellite, which is why
    // satellite_format sets first_orbits_only.
    for (auto o = orbits.rbegin(); o != orbits.rend(); ++o) out.at(4 + 336 * (o->prn - 1)).raw(companion_block(*o));
    return out.bytes();
}

std::string mark(int subtype) {
    return record(16, subtype, "");
}

std::string site_record(std::string_view name, std::string_view height, int subtype) {
    // Subtype 3 has a field of 50 blanks in front. The height is not padded, so its own width
    // decides where the name begins.
    return record(16, subtype, Packer().text("", subtype == 3 ? 50 : 0, ' ').raw(height).text(name, 8, ' ').bytes());
}

std::string site_record_named_first(std::string_view name, std::string_view height) {
    return record(16, 3, Packer().text(name, 50, ' ').text(height, 33, ' ').bytes());
}

Format epoch_format() {
    return {.name = "trimble_epochs",
            .type = DT_TRIMBLE,
            .write = [](const Sky& sky, const std::string& in) { return write_epochs(sky, in + "whole001.dat", 0); },
            .fidelity = {.codes = {kL1, kL2}, .carriers = {kL1, kL2}}};
}

Format satellite_format() {
    return {.name = "trimble_satellites",
            .type = DT_TRIMBLE,
            .write = [](const Sky& sky, const std::string& in) { return write_satellites(sky, in, false); },
            .fidelity = {.carriers = {kL1, kL2}, .dopplers = {kL1, kL2}, .first_orbits_only = true}};
}

Format latest_orbits_format() {
    Format format = satellite_format();
    format.name = "trimble_latest_orbits";
    format.write = [](const Sky& sky, const std::string& in) { return write_satellites(sky, in, true); };
    // latest_orbits leaves one orbit for each satellite, so the companion's order of writing no
    // longer picks the first.
    format.fidelity.first_orbits_only = false;
    return format;
}

Format rover_format() {
    Format format = epoch_format();
    format.name = "trimble_rover";
    format.write = [](const Sky& sky, const std::string& folder) {
        // Rounding up keeps the survey to two sites at most: 7 epochs give 4 to a site, and sites
        // begin at 0 and 4.
        return write_epochs(sky, folder + "rover001.dat", (sky.scenario().epochs + 1) / 2);
    };
    return format;
}

}  // namespace support::trimble
