/*
 * Builds a simulated survey as files of two families, topo and raw, from the Sky and Signal values
 * of the tests. Small functions each return a record as a string: the topo ones open with the byte
 * 2, a length and a type, while the raw ones after the file header are wrapped by packet(), which
 * adds a length and a checksum. The write functions walk the epochs in order, stream these strings
 * into files and return the path from which the survey is opened. The Format functions at the end
 * pair a writer with the measurements that its records can hold.
 */
#include "support/encoders/saab.h"

#include <cmath>
#include <numbers>

#include "platform/format.h"
#include "support/packing.h"

namespace support {
namespace saab {
namespace {

// Scales by 2^power and rounds to the nearest integer, halves away from zero: units(1.5, 7) is
// 192. The power thus sets a field's resolution, 7 standing for steps of 1/128.
std::int64_t units(double value, int power) {
    return std::llround(std::ldexp(value, power));
}

// The order of the list is the order in the record. The Packer that came in is returned, so a
// caller can go on chaining.
Packer& doubles(Packer& out, std::initializer_list<double> values) {
    for (const double value : values) out.be<double>(value);
    return out;
}

// The length is not checked against what the caller appends, so it has to change together with the
// fields. In topo_ephemeris it counts the whole record: 3 + 171 + 4 = 178.
Packer topo_record(int length, int type) {
    return Packer().byte(2).byte(length).byte(type);
}

/// From the satellite's number to IDOT, with the `week` that the record states beside `toe`.
std::string ephemeris_fields(const Orbit& o, int week, double heard_at) {
    constexpr double kPi = std::numbers::pi;
    Packer out;
    // These integers take 19 bytes and the 19 doubles after them 152, which makes the 171 that
    // topo_ephemeris relies on. The IODE goes in twice, in 16 bits and in 8.
    out.byte(o.prn).be<std::uint16_t>(week).be<std::uint16_t>(o.iode).byte(0).byte(o.iode);
    out.be<std::uint32_t>(heard_at).be<std::uint32_t>(o.toc).be<std::uint32_t>(o.toe);
    // Division by pi turns radians into semicircles, also for the harmonic terms cuc, cus, cic and
    // cis. Crs and crc are lengths and stay as they are.
    return doubles(out, {o.tgd, o.af2, o.af1, o.af0, o.crs, o.delta_n / kPi, o.m0 / kPi, o.cuc / kPi, o.e, o.cus / kPi,
                         o.sqrt_a, o.cic / kPi, o.omega0 / kPi, o.cis / kPi, o.i0 / kPi, o.crc, o.omega / kPi,
                         o.omega_dot / kPi, o.idot / kPi})
        .bytes();
}

std::string place_text(const Scenario& scenario) {
    // The columns have no separator: a longitude of -122.12345678 fills its 13 characters, so the
    // fields can be told apart only by position.
    return platform::format("%13.8f%13.8f%8.2f", scenario.latitude_deg, scenario.longitude_deg, scenario.height_m);
}

}  // namespace

// The first 12 bytes are written in any case. Bit 0x01 of `flags` adds the L2 part, and 0x80 its
// whole cycles; with both a satellite takes 21 bytes.
std::string topo_satellite(const Signal& signal, int signal_flags, int flags) {
    Packer out;
    // Five bits hold the number, so satellite 32 is written as 0, and `signal_flags` has to keep
    // to the three bits above them.
    out.byte(signal.prn % 32 | signal_flags).byte(flags);
    // A code of 22,000,000 m becomes 2,816,000,000, which fits 4 bytes only as an unsigned number.
    // The carrier is stored with its sign turned, in steps of 1/32768 cycle.
    out.be_integer(units(signal.code[kL1], 7), 4).be_integer(units(-signal.carrier[kL1], 15), 6);
    if ((flags & 0x01) == 0) return out.bytes();
    // The L2 carrier is stored as its distance from the L1 carrier scaled to the L2 frequency,
    // split into whole cycles and a rest of at most half a cycle. A shortfall of 12.75 gives the
    // offset 13 and the rest -0.25, written as -131072. Without 0x80 only the rest is kept.
    const double shortfall = signal.carrier[kL1] * kFrequency[kL2] / kFrequency[kL1] - signal.carrier[kL2];
    const double offset = std::round(shortfall);
    if ((flags & 0x80) != 0) out.be<std::int32_t>(offset);
    out.be_integer(units(shortfall - offset, 19), 3).be_integer(units(signal.code[kL2] - signal.code[kL1], 8), 2);
    return out.bytes();
}

std::string topo_observations(double seconds, const std::string& satellites) {
    // Counts the ten head bytes and the satellites, but not the closing 3. As it goes into a
    // single byte, 11 satellites of 21 bytes fit (241) and 12 do not (262).
    const int length = 10 + static_cast<int>(satellites.size());
    return topo_record(length, 17).be<std::uint32_t>(std::round(seconds * 1000)).at(10).raw(satellites).byte(3).bytes();
}

std::string topo_position(const Scenario& scenario) {
    Packer out = topo_record(24, 11);
    // The two angles differ in scale by a factor of two: a latitude of 45 degrees and a longitude
    // of 90 both give 536,870,912. The height is in steps of 1/4096 m.
    out.be_integer(units(scenario.latitude_deg / 180, 31), 4).be_integer(units(scenario.longitude_deg / 180, 30), 4);
    return out.be_integer(units(scenario.height_m, 12), 4).zeros(9).bytes();
}

std::string topo_gps_utc(int seconds) {
    return topo_record(100, 15).at(89).be<std::int32_t>(seconds).zeros(7).bytes();
}

std::string topo_count(int count) {
    return topo_record(8, 0).text(platform::format("%5d", count), 5).bytes();
}

std::string topo_ephemeris(const Orbit& orbit) {
    return topo_record(178, 21).raw(ephemeris_fields(orbit, orbit.week_beside_toe(), 0)).zeros(4).bytes();
}

std::string topo_almanac(const Almanac& a) {
    // The length is stated as 0; the full record has 341 bytes, more than one byte can express.
    // Satellite 0 gets a short record of 124 bytes, with nothing but zeros after its number.
    Packer out = topo_record(0, 18).byte(a.prn);
    if (a.prn == 0) return out.zeros(120).bytes();
    doubles(out.at(55), {a.af1, a.af0}).at(207).be<double>(a.week);
    // Almanac values go in as they are held, without the division by pi that ephemeris_fields
    // makes.
    doubles(out.at(223), {a.e, a.toa, a.inclination, a.omega_dot, a.sqrt_a, a.omega0, a.omega, a.m0});
    return out.at(331).byte(a.health).zeros(9).bytes();
}

std::string raw_header(int sequence_number, const std::string& recording, bool rover) {
    Packer out;
    // The first field states the header's own size, 4 + 4 + 8 + 20 + 28 = 64, so the text widths
    // cannot change without it.
    out.le<std::int32_t>(64).le<std::int32_t>(sequence_number).text("SaabRaw", 8);
    return out.text(rover ? "unit AE" : "unit", 20).text(recording, 28).bytes();
}

std::string packet(int type, const std::string& data) {
    // The sum covers 0x28, the type, the length and the data, but not the 2 in front. The length
    // is one byte, which limits the data to 255 bytes.
    const std::string summed = Packer().byte(0x28).byte(type).byte(std::ssize(data)).raw(data).bytes();
    return Packer().byte(2).raw(summed).byte(sum_of(summed)).byte(3).bytes();
}

// With the default flags a padded block takes 80 bytes in the full form and 40 in the concise one;
// lock counters add 12 or 3.
std::string raw_satellite(const Signal& signal, RawForm form, int flags, int l2_lock_counter) {
    Packer out;
    const auto level = [&](Band band) {
        // The concise form keeps the level in quarter steps in one byte: 45 becomes 180, and 63.75
        // is the highest that fits.
        form.concise ? out.byte(units(signal.snr[band], 2)) : out.be<double>(signal.snr[band]);
    };
    const auto small_value = [&](double value, std::size_t unused) {
        form.concise ? out.be<float>(value) : out.be<double>(value).zeros(unused);
    };
    out.byte(signal.prn).byte(flags).byte(0).byte(form.concise ? 0 : 1).zeros(form.concise ? 2 : 4);
    if ((flags & 0x40) != 0) {
        level(kL1);
        out.be<double>(signal.code[kL1]);
        if ((flags & 0x10) != 0 || !form.padded) out.be<double>(-signal.carrier[kL1]);
        small_value(signal.doppler[kL1], 8);
    } else if (form.padded) {
        // Holds the place of a missing L1 part with its carrier: 1 + 8 + 8 + 4 bytes in the
        // concise form, 8 + 8 + 8 + 16 in the full one. A missing L2 part leaves no such gap.
        out.zeros(form.concise ? 21 : 40);
    }
    if ((flags & 0x01) != 0) {
        level(kL2);
        out.be<double>(-signal.carrier[kL2]);
        small_value(signal.code[kL2] - signal.code[kL1], form.padded ? 8 : 0);
    }
    if (form.lock_counters) out.zeros(2).byte(l2_lock_counter).zeros(form.concise ? 0 : 9);
    return out.bytes();
}

std::vector<std::string> raw_pages(double seconds, const std::vector<std::string>& satellites, RawForm form,
                                   int reply_number) {
    constexpr int kPageSize = 244;
    Packer record;
    // These 17 bytes stand once at the head of the record, not on each page, and they make sure
    // that even an epoch without satellites yields a page.
    record.be<double>(seconds * 1000).zeros(8).byte(std::ssize(satellites));
    for (const std::string& satellite : satellites) record.raw(satellite);

    std::vector<std::string> pages;
    // Rounds up. Eight satellites of 92 bytes make a record of 753, hence four pages, the last
    // with 21 bytes. Pages are cut without regard to satellites, so a block may run on into the
    // next one.
    const int count = (static_cast<int>(record.size()) + kPageSize - 1) / kPageSize;
    for (int page = 0; page < count; ++page) {
        Packer data;
        // The page's number, from 1, is in the upper four bits and the count in the lower: the
        // first of four is 0x14. More than 15 pages would not fit. Pages of one epoch share the
        // reply number, of which the low byte is kept.
        data.byte(0).byte((page + 1) << 4 | count).byte(reply_number);
        data.byte((form.concise ? 1 : 0) | (form.lock_counters ? 2 : 0));
        pages.push_back(packet(0x57, data.raw(record.bytes().substr(page * kPageSize, kPageSize)).bytes()));
    }
    return pages;
}

std::string raw_epoch(double seconds, const std::vector<Signal>& signals, RawForm form, int reply_number) {
    std::vector<std::string> satellites;
    for (const Signal& signal : signals) satellites.push_back(raw_satellite(signal, form));
    std::string packets;
    for (const std::string& page : raw_pages(seconds, satellites, form, reply_number)) packets += page;
    return packets;
}

std::string raw_ephemeris(const Orbit& orbit, double heard_at) {
    // The health starts at bit 4 and the URA at bit 11: a healthy satellite with URA 2 gives 4096.
    const int status = orbit.health << 4 | orbit.ura << 11;
    return packet(
        0x55, Packer().byte(1).raw(ephemeris_fields(orbit, orbit.week, heard_at)).be<std::uint32_t>(status).bytes());
}

std::string raw_almanac(const Almanac& a) {
    Packer out;
    // Ephemerides and almanacs share the packet type 0x55; the first data byte tells them apart, 1
    // there and 2 here.
    out.byte(2).byte(a.prn).at(6).be<std::uint16_t>(a.week).be<std::uint32_t>(a.toa);
    doubles(out, {a.sqrt_a, a.e, a.inclination, a.omega_dot, a.omega0, a.omega, a.m0});
    return packet(0x55, out.byte(a.health).bytes());
}

std::string raw_position(const Scenario& scenario) {
    return packet(0x99, place_text(scenario));
}

std::string raw_position_with_time(const Scenario& scenario, double seconds) {
    // Continues the 34 characters of the place to 60, again by fixed columns: 7 for the seconds, 9
    // blanks and 10 of constant text.
    return packet(0x0C, place_text(scenario) + platform::format("%7.0f%9s 1.15  2.3", seconds, ""));
}

}  // namespace saab

namespace {

/// The name of the survey's only data file: the start of its first epoch.
std::string first_data_file(const Sky& sky, const std::string& folder) {
    const double first = sky.time_of(0);
    // The first epoch may lie outside the scenario's week: a time of 604830 s in week 900 gives
    // the name "30.901", and floor takes a negative time into the week before.
    const int weeks_on = static_cast<int>(std::floor(first / kWeek));
    return folder + platform::format("%.0f.%d", first - weeks_on * kWeek, sky.scenario().week + weeks_on);
}

void write_epoch(std::ostream& data, const SkyEpoch& epoch) {
    std::array<std::string, 2> halves;
    // Satellites are dealt out in turn, so the halves differ by one at most and 22 satellites
    // still keep within the length byte. Both records are written even when a half is empty.
    for (std::size_t i = 0; i < epoch.signals.size(); ++i) halves[i % 2] += saab::topo_satellite(epoch.signals[i]);
    for (const std::string& half : halves) data << saab::topo_observations(epoch.seconds, half);
}

std::string write_topo(const Sky& sky, const std::string& folder) {
    std::ofstream header = create_file(folder + "111111.0");
    header << saab::topo_gps_utc(12) << saab::topo_position(sky.scenario());
    for (const Orbit& orbit : sky.orbits())
        header << saab::topo_ephemeris(orbit) << saab::topo_almanac(orbit.almanac());

    std::vector<std::string> paths;
    std::ofstream data;
    sky.for_each_epoch([&](const SkyEpoch& epoch) {
        // The collector names its files by its own clock: a stray time of the receiver goes into the present one.
        const double time = sky.time_of(epoch.index);
        const int weeks_on = static_cast<int>(std::floor(time / kWeek));
        // Weeks count from 0, so the number of files so far is the next week to open: the first
        // epoch with weeks_on 1 opens the second file. This needs a first epoch in week 0 and no
        // week without epochs. Assigning the new stream closes the old file.
        if (weeks_on == std::ssize(paths)) {
            const int week = sky.scenario().week + weeks_on;
            paths.push_back(folder + platform::format("%.0f.%d", time - weeks_on * kWeek, week));
            data = create_file(paths.back());
        }
        write_epoch(data, epoch);
    });
    return sky.scenario().week < 1000 ? paths.front() : folder + "111111.0";
}

/// The survey in one data file, named by its first epoch, which holds the ephemerides after the epoch that they came
/// with, however long the survey pauses.
std::string write_topo_one_file(const Sky& sky, const std::string& folder) {
    std::ofstream header = create_file(folder + "111111.0");
    header << saab::topo_gps_utc(12) << saab::topo_position(sky.scenario());
    const std::string path = first_data_file(sky, folder);
    std::ofstream data = create_file(path);
    sky.for_each_epoch([&](const SkyEpoch& epoch) {
        write_epoch(data, epoch);
        // The header of this layout has no orbits, so they are found here alone, and no almanacs
        // are written.
        for (const Orbit& orbit : epoch.new_orbits) data << saab::topo_ephemeris(orbit);
    });
    // A data file of a week above 999 is not known by its name: the folder is reached through its header, as above.
    return sky.scenario().week < 1000 ? path : folder + "111111.0";
}

/// The survey in one data file without ephemerides; the header file, written at its end, holds all that it heard.
std::string write_topo_header_at_end(const Sky& sky, const std::string& folder) {
    const std::string path = first_data_file(sky, folder);
    std::ofstream data = create_file(path);
    sky.for_each_epoch([&](const SkyEpoch& epoch) { write_epoch(data, epoch); });

    std::ofstream header = create_file(folder + "111111.0");
    header << saab::topo_count(sky.scenario().epochs) << saab::topo_gps_utc(12) << saab::topo_position(sky.scenario());
    for (const Orbit& orbit : sky.orbits())
        header << saab::topo_ephemeris(orbit) << saab::topo_almanac(orbit.almanac());
    // A data file of a week above 999 is not known by its name: the folder is reached through its header.
    return sky.scenario().week < 1000 ? path : folder + "111111.0";
}

std::string write_raw(const Sky& sky, const std::string& path, saab::RawForm form, bool rover) {
    std::ofstream out = create_file(path);
    // A reference station states its place once, ahead of the epochs; a rover states it again
    // after each epoch, with the time.
    out << saab::raw_header(0, "survey", rover) << (rover ? "" : saab::raw_position(sky.scenario()));
    sky.for_each_epoch([&](const SkyEpoch& epoch) {
        out << saab::raw_epoch(epoch.seconds, epoch.signals, form, epoch.index);
        if (rover) out << saab::raw_position_with_time(sky.scenario(), epoch.seconds);
        for (const Orbit& orbit : epoch.new_orbits)
            out << saab::raw_ephemeris(orbit) << saab::raw_almanac(orbit.almanac());
    });
    return path;
}

// The caller names the Doppler bands because the records differ: topo_satellite writes none,
// raw_satellite that of L1 only.
Fidelity dual_frequency(std::vector<Band> dopplers) {
    return {.codes = {kL1, kL2}, .carriers = {kL1, kL2}, .dopplers = std::move(dopplers), .position_m = 0.05};
}

}  // namespace

Format saab_topo_format() {
    return {.name = "saab_topo", .type = DT_SAAB_TOPO, .write = write_topo, .fidelity = dual_frequency({})};
}

Format saab_topo_one_file_format() {
    return {.name = "saab_topo_one_file",
            .type = DT_SAAB_TOPO,
            .write = write_topo_one_file,
            .fidelity = dual_frequency({})};
}

Format saab_topo_header_at_end_format() {
    return {.name = "saab_topo_header_at_end",
            .type = DT_SAAB_TOPO,
            .write = write_topo_header_at_end,
            .fidelity = dual_frequency({})};
}

Format saab_raw_format() {
    const auto write = [](const Sky& sky, const std::string& folder) {
        return write_raw(sky, folder + "station.raw", {.lock_counters = true}, false);
    };
    return {.name = "saab_raw", .type = DT_SAAB_TOPO, .write = write, .fidelity = dual_frequency({kL1})};
}

Format saab_raw_concise_format() {
    const auto write = [](const Sky& sky, const std::string& folder) {
        return write_raw(sky, folder + "rover.raw", {.concise = true}, true);
    };
    return {.name = "saab_raw_concise", .type = DT_SAAB_TOPO, .write = write, .fidelity = dual_frequency({kL1})};
}

}  // namespace support
