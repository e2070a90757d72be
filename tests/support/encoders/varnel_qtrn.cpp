/*
 * Encodes a simulated sky as a Varnel recording in one of four layouts, two of binary frames and
 * two of text records. write_recording walks the sky's epochs, has measure turn each signal into
 * whole receiver units, and passes the result to qtrn_epoch, which picks the layout's encoding.
 * Channels keep unwrapped counts up to that point, so differences between bands can be taken
 * before wrapped cuts them to the counter's range. Finished bodies go through vbin_frame or
 * vvar_record, the places where delimiters are added. The four format functions at the end bind a
 * layout to a writer and its tolerances.
 */
#include "support/encoders/varnel_qtrn.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "platform/format.h"
#include "support/packing.h"

namespace support {
namespace {

using platform::format;

// Periods in the units of QtrnChannel: 0.4 s of code, then 10,000 and 100,000 cycles of phase. The
// first two fit the 32-bit and 24-bit fields of the binary blocks, and the last fills the eight
// columns of fixed_line.
constexpr std::int64_t kCodeCounter = 4000000000;
constexpr std::int64_t kPhaseCounter = 10000000;
constexpr std::int64_t kFixedColumnPhaseCounter = 100000000;

bool is_binary(QtrnLayout layout) {
    return layout == QtrnLayout::kShortBlocks || layout == QtrnLayout::kLongBlocks;
}

// The remainder in C++ takes the sign of the value, so a negative count is lifted by one period
// and reduced again: -1 with a counter of 10,000,000 gives 9,999,999.
long wrapped(std::int64_t value, std::int64_t counter) {
    return (value % counter + counter) % counter;
}

long tenths(double seconds) {
    return std::lround(seconds * 10);
}

/// The receiver measures a satellite when the signal arrives that left it at `time` by the satellite's own clock.
QtrnChannel measure(const Sky& sky, const QtrnClock& clock, const Signal& at_time, double time) {
    // The travel time known here is that of a signal received at `time`. The range changes while
    // the signal is under way, at a rate of minus Doppler over frequency, so the factor corrects
    // the travel time to first order.
    const double arrival = time + at_time.code[kL1] / kLightSpeed * (1 - at_time.doppler[kL1] / kFrequency[kL1]);
    const Signal signal = sky.observe(at_time.prn, arrival);
    // The clock has drifted up to the moment of arrival, not just up to `time`.
    const double offset = clock.offset + clock.drift * (arrival - sky.scenario().start);
    QtrnChannel channel{.prn = signal.prn, .snr = static_cast<int>(signal.snr[kL1])};
    for (const Band band : {kL1, kL2}) {
        // With a clock offset of 0.3251 s, a travel time of 0.07 s gives 3,951,000,000 and one of
        // 0.08 s gives 4,051,000,000. The second is past the code counter and is later written as
        // 51,000,000.
        channel.code[band] = std::llround((signal.code[band] / kLightSpeed + offset) * 1e10);
        channel.phase[band] = std::llround((signal.carrier[band] + offset * kFrequency[band]) * 1e3);
        // The sky's Doppler is positive while the range shrinks, whereas this phase grows with the
        // range, hence the minus sign. The clock's drift adds to the rate just as its offset adds
        // to the phase.
        channel.doppler[band] = std::llround((clock.drift * kFrequency[band] - signal.doppler[band]) * 1e3);
    }
    return channel;
}

// Keeps the delimiters 0xFE and 0xFF, and the escape 0xFD itself, out of a frame's inside: each
// becomes 0xFD and its distance from 0xFD, so 0xFE is stored as FD 01.
std::string escaped(std::string_view bytes) {
    std::string stored;
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        stored += byte < 0xFD ? std::string(1, c) : std::string{'\xFD', static_cast<char>(byte - 0xFD)};
    }
    return stored;
}

// Three bytes are enough for the time, as a week has 6,048,000 tenths of a second.
Packer timed_body(int week, double seconds) {
    return Packer().be<std::uint16_t>(week).be_integer(tenths(seconds), 3);
}

std::string vbin_epoch(const QtrnEpoch& epoch, bool long_blocks) {
    Packer body = timed_body(epoch.week, epoch.seconds).byte(long_blocks ? 0x80 : 0);
    for (const QtrnChannel& c : epoch.channels) {
        body.byte(c.prn).be<std::uint32_t>(wrapped(c.code[kL1], kCodeCounter));
        // In long blocks the strength shares its byte with the mark 0x20, so snr - 26 has to lie
        // within 0 to 31. An snr of 45 gives 19 and the byte 0x33; a short block stores 22.
        body.byte(long_blocks ? 0x20 | (c.snr - 26) : c.snr - 23).be_integer(wrapped(c.phase[kL1], kPhaseCounter), 3);
        // Dopplers are stored in steps of 0.004 Hz in long blocks and 0.002 Hz in short ones, and
        // the division drops the remainder towards zero. The 0xFE here and the 0xFF below are
        // data, which vbin_frame escapes.
        body.be_integer(c.doppler[kL1] / (long_blocks ? 4 : 2), 3).byte(c.lock[kL1]).byte(0xFE);
        if (!long_blocks) continue;
        // The L2 code is a signed 16-bit difference from L1, so the two may lie at most 3276.7 ns
        // apart. It is taken from the unwrapped counts, or a wrap between the bands would spoil
        // it.
        body.byte(0x80).be<std::int16_t>(0).be<std::int16_t>(c.code[kL2] - c.code[kL1]);
        body.be_integer(wrapped(c.phase[kL2], kPhaseCounter), 3).be_integer(c.doppler[kL2] / 4, 3);
        body.byte(c.lock[kL2]).byte(0xFF);
    }
    return vbin_frame('R', body.bytes());
}

/// The first line of a text record.
std::string head(QtrnLayout layout, char letter, int week, double seconds) {
    // Week 900 at 30 s is stated in tenths, as 300, by the fixed-column layout and as 30.0 by the
    // comma-separated one.
    return layout == QtrnLayout::kFixedColumn ? format("%%%c %4d %7ld\r\n", letter, week, tenths(seconds))
                                              : format("!%c,%d,%.1f\r\n", letter, week, seconds);
}

std::string word_line(QtrnLayout layout, std::string_view words) {
    return hex(words, 3, layout == QtrnLayout::kFixedColumn ? " " : ",") + "\r\n";
}

// Carries the Dopplers in full units of 0.001 Hz, unlike the binary blocks, and the L2 code as a
// difference that may be negative.
std::string comma_line(std::size_t number, const QtrnChannel& c) {
    return format("*%zu,%d,%ld,%ld,%ld,%d,2,%X,0,0,0,%ld,%ld,%ld,%X,0\r\n", number, c.prn,
                  wrapped(c.code[kL1], kCodeCounter), wrapped(c.phase[kL1], kPhaseCounter), c.doppler[kL1], c.snr,
                  c.lock[kL1], c.code[kL2] - c.code[kL1], wrapped(c.phase[kL2], kPhaseCounter), c.doppler[kL2],
                  c.lock[kL2]);
}

// Has no Doppler and no L2 values. The channel number is a single hexadecimal digit, so it starts
// again at 0 after sixteen satellites.
std::string fixed_line(std::size_t number, const QtrnChannel& c) {
    return format("*%zX %10ld %8ld %3d %3d %3d %3d\r\n", number % 16, wrapped(c.code[kL1], kCodeCounter),
                  wrapped(c.phase[kL1], kFixedColumnPhaseCounter), c.prn, c.snr - 3, 0, 0);
}

/// A file is recognised by its first record, which for both text dialects is a comma-separated one.
std::string prologue(QtrnLayout layout, const Scenario& scenario) {
    constexpr int kLeapSeconds = 12;
    const std::string page = qtrn_iono_utc(layout, scenario.week, Packer().at(18).byte(kLeapSeconds).at(24).bytes());
    return is_binary(layout) ? page : vvar_record(head(QtrnLayout::kCommaSeparated, 'D', scenario.week, 0)) + page;
}

void write_recording(std::ostream& out, const Sky& sky, QtrnLayout layout, const QtrnEdit& edit,
                     const QtrnClock& clock) {
    const auto write_epoch = [&](const SkyEpoch& seen) {
        QtrnEpoch epoch{seen.index, seen.week, seen.seconds, {}};
        for (const Signal& signal : seen.signals) epoch.channels.push_back(measure(sky, clock, signal, seen.time));
        for (const Orbit& orbit : seen.new_orbits) out << qtrn_ephemeris(layout, orbit);
        // The edit has to run before the epoch is encoded, since it may change it; its own records
        // land between the ephemerides and the epoch.
        if (edit) out << edit(epoch);
        out << qtrn_epoch(layout, epoch);
    };

    out << prologue(layout, sky.scenario());
    // Each epoch is held back until the next one is known, because the next one may add satellites
    // to it. Additions never spread further back, since the comparison is with the epoch as the
    // sky gave it.
    std::optional<SkyEpoch> held;
    sky.for_each_epoch([&](const SkyEpoch& next) {
        if (held) {
            // Without Dopplers a satellite's first epoch only starts its phase, so it is tracked one epoch early.
            for (const Signal& signal : next.signals) {
                const auto same = [&](const Signal& other) { return other.prn == signal.prn; };
                if (layout == QtrnLayout::kFixedColumn && std::ranges::none_of(held->signals, same)) {
                    held->signals.push_back(sky.observe(signal.prn, held->time));
                }
            }
            write_epoch(*held);
        }
        held = next;
    });
    // The last epoch has no successor to release it.
    if (held) write_epoch(*held);
}

/// A receiver that stays on one site says so once it has a fix.
template <QtrnLayout layout>
std::string write_file(const Sky& sky, const std::string& folder) {
    std::string path = folder + (is_binary(layout) ? "simu.bin" : "simu.var");
    std::ofstream out = create_file(path);
    const QtrnEdit name_site = [](const QtrnEpoch& epoch) {
        return is_binary(layout) && epoch.index == 2 ? vbin_site(epoch.week, epoch.seconds, 1, "SIMU") : "";
    };
    write_recording(out, sky, layout, name_site, {});
    return path;
}

template <QtrnLayout layout>
Format qtrn_format(const char* name, const std::vector<Band>& codes, const std::vector<Band>& carriers) {
    // Without Dopplers the converter moves each code back by its travel time (0.08 s at most) at the mean rate of the
    // phase over the interval, which differs from the rate at the epoch by half an interval of the range's
    // acceleration (0.1 m/s² at most in this sky): 4 mm for each second of the interval. Over more than 900 s it
    // takes the rate from the orbit.
    const bool derives_dopplers = layout == QtrnLayout::kFixedColumn;
    return {.name = name,
            .type = DT_VARNEL_QTRN,
            .write = write_file<layout>,
            .adapt = adapt_to_qtrn,
            .fidelity = {.codes = codes,
                         .carriers = carriers,
                         .code_m = 0.06,
                         .carrier_cycles = 0.25,
                         .carrier_has_offset = true,
                         .code_m_per_interval_s = derives_dopplers ? 0.004 : 0,
                         .mean_doppler_up_to_s = derives_dopplers ? 900 : 0,
                         .solved_clock_m = 10,
                         .position_m = 10,
                         .epochs_before_fix = 1,
                         .epochs_per_damage = layout == QtrnLayout::kFixedColumn ? 3 : 2}};
}

}  // namespace

std::string vbin_frame(char letter, std::string_view body) {
    // The length counts the body before escaping, but the checksum runs over the bytes as stored.
    // A body of the one byte 0xFE under the letter A gives FE 41 00 01 FD 01 01 40 FF, with the
    // sum 0x140.
    const std::string summed = escaped(Packer().byte(letter).be<std::uint16_t>(body.size()).raw(body).bytes());
    unsigned sum = 0;
    for (const char c : summed) sum += static_cast<std::uint8_t>(c);
    return '\xFE' + summed + escaped(Packer().be<std::uint16_t>(sum).bytes()) + '\xFF';
}

std::string vbin_site(int week, double seconds, int code, std::string_view name, std::string_view description) {
    return vbin_frame('m', timed_body(week, seconds).byte(code).text(name, 12).text(description, 68).bytes());
}

// The height is little-endian, although the week and time before it are big-endian.
std::string vbin_antenna_height(int week, double seconds, double height) {
    return vbin_frame('H', timed_body(week, seconds).le<double>(height).bytes());
}

std::string vvar_record(std::string_view text) {
    return "\x02  " + std::string(text) + '\x03';
}

std::string qtrn_epoch(QtrnLayout layout, const QtrnEpoch& epoch) {
    if (is_binary(layout)) return vbin_epoch(epoch, layout == QtrnLayout::kLongBlocks);
    const bool fixed = layout == QtrnLayout::kFixedColumn;
    std::string text = head(layout, 'R', epoch.week, epoch.seconds) + (fixed ? "" : "&P,30\r\n");
    // Lines are numbered from 0 by position. An epoch without satellites still gives a record with
    // its head.
    for (std::size_t i = 0; i < epoch.channels.size(); ++i)
        text += (fixed ? fixed_line : comma_line)(i, epoch.channels[i]);
    return vvar_record(text);
}

std::string qtrn_ephemeris(QtrnLayout layout, const Orbit& orbit) {
    if (is_binary(layout)) {
        return vbin_frame('E',
                          static_cast<char>(orbit.prn) + orbit.subframe(1) + orbit.subframe(2) + orbit.subframe(3));
    }
    // The record is dated an hour before the orbit's reference time, but not before the start of
    // the week: a toe of 1800 s gives 0.
    std::string text = head(layout, 'E', orbit.week, std::max(0.0, orbit.toe - 3600));
    text += format(layout == QtrnLayout::kFixedColumn ? "0 %2d\r\n" : "%d\r\n", orbit.prn);
    for (const int number : {1, 2, 3}) text += word_line(layout, orbit.subframe(number));
    return vvar_record(text);
}

std::string qtrn_almanac(QtrnLayout layout, const Almanac& almanac) {
    if (is_binary(layout)) {
        return vbin_frame('A', Packer().byte(almanac.prn).be<std::uint16_t>(almanac.week).raw(almanac.page()).bytes());
    }
    const char separator = layout == QtrnLayout::kFixedColumn ? ' ' : ',';
    return vvar_record(head(layout, 'A', almanac.week, 0) +
                       format("%2d%c%4d\r\n", almanac.prn, separator, almanac.week) +
                       word_line(layout, almanac.page()));
}

std::string qtrn_iono_utc(QtrnLayout layout, int week, std::string_view words) {
    return is_binary(layout) ? vbin_frame('U', words)
                             : vvar_record(head(layout, 'U', week, 0) + word_line(layout, words));
}

std::string qtrn_recording(const Sky& sky, QtrnLayout layout, const QtrnEdit& edit, const QtrnClock& clock) {
    std::ostringstream out;
    write_recording(out, sky, layout, edit, clock);
    return out.str();
}

// Has to be applied before the Sky is built, as Format::sky does. measure adds QtrnClock to what
// the sky observes, so a clock left running there would come on top.
void adapt_to_qtrn(Scenario& scenario) {
    scenario.clock_offset = scenario.clock_drift = 0;
    scenario.troposphere_m = 2.3;
}

Format vbin_short_format() {
    return qtrn_format<QtrnLayout::kShortBlocks>("vbin_short", {kL1}, {kL1});
}

// Two L1 codes are compared for each satellite, although the block stores one L1 code and the
// difference to L2.
Format vbin_long_format() {
    return qtrn_format<QtrnLayout::kLongBlocks>("vbin_long", {kL1, kL1, kL2}, {kL1, kL2});
}

Format vvar_comma_format() {
    return qtrn_format<QtrnLayout::kCommaSeparated>("vvar_comma", {kL1, kL1, kL2}, {kL1, kL2});
}

Format vvar_fixed_format() {
    return qtrn_format<QtrnLayout::kFixedColumn>("vvar_fixed", {kL1}, {kL1});
}

}  // namespace support
