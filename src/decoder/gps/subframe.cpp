/*
 * Turns the data words of GPS subframes 1 to 3, given as hexadecimal text or as bytes, into one
 * broadcast ephemeris. Each field decoder walks its 24 bytes from the first bit with a reader of
 * its own, so the order of the reads is the layout of the message. One `decode_subframes` runs all
 * three over a single record; the other calls it and then works out the week anew from the time of
 * sending and the toe.
 */
#include "decoder/gps/subframe.h"

#include <cmath>

#include "decoder/gps/message_reader.h"
#include "io/text.h"
#include "io/text_reader.h"
#include "obs/header.h"

namespace decoder {

std::optional<Subframe> subframe_from_hex(std::string_view text) {
    io::TextReader in(text);
    Subframe subframe;
    for (std::uint8_t& byte : subframe) byte = static_cast<std::uint8_t>(in.hex(2));
    // One check after the loop stands for all 24 reads.
    return in.ok() ? std::optional{subframe} : std::nullopt;
}

std::optional<Subframe> subframe_from_hex(std::string_view text, std::size_t stride) {
    Subframe subframe;
    // A new reader for each byte ties it to its column: with a stride of 3, byte 5 is read from
    // column 15, whatever the fields before it held.
    for (std::size_t i = 0; i < subframe.size(); ++i) {
        io::TextReader in(io::columns(text, i * stride));
        subframe[i] = static_cast<std::uint8_t>(in.hex(2));
        if (!in.ok()) return std::nullopt;
    }
    return subframe;
}

std::optional<double> handover_time(io::Bytes word) {
    constexpr double kSubframeTime = 6;  // s
    MessageReader in(word);
    const double count = in.integer(17);
    // Seventeen bits reach 131071, but a week has only 604800 / 6 = 100800 counts: 100799 gives
    // 604794 s, and 100800 gives nothing.
    if (!in.ok() || count >= obs::kSecondsPerWeek / kSubframeTime) return std::nullopt;
    return count * kSubframeTime;
}

void DecoderTools::decode_subframe1(io::Bytes subframe, BroadcastEphemeris& ephemeris) {
    MessageReader in(subframe);
    ephemeris.week = unroll_week(in.integer(10));
    ephemeris.l2_codes = in.integer(2);
    ephemeris.ura = in.integer(4);
    ephemeris.health = in.integer(1);
    in.skip(7);                               // the rest of the health, and the high bits of the IODC
    for (int i = 0; i < 11; ++i) in.skip(8);  // reserved
    ephemeris.tgd = in.signed_scaled(8, -31);
    ephemeris.iodc = in.integer(8);
    ephemeris.toc = in.scaled(16, 4);
    ephemeris.af2 = in.signed_scaled(8, -55);
    ephemeris.af1 = in.signed_scaled(16, -43);
    ephemeris.af0 = in.signed_scaled(22, -31);
    // With the switch on, an orbit numbered 2200 whose toc is 0 gets week 2201, as one sent at the
    // end of a week for the start of the next. The test has to follow the read of toc.
    if (ephemeris.toc == 0 && get_week_adjust()) ++ephemeris.week;
}

void DecoderTools::decode_subframe2(io::Bytes subframe, BroadcastEphemeris& ephemeris) {
    MessageReader in(subframe);
    ephemeris.iode = in.integer(8);
    ephemeris.crs = in.signed_scaled(16, -5);
    ephemeris.delta_n = in.angle(16, -43);
    ephemeris.m0 = in.angle(32, -31);
    ephemeris.cuc = in.signed_scaled(16, -29);
    ephemeris.e = in.scaled(32, -33);
    ephemeris.cus = in.signed_scaled(16, -29);
    // The message carries the square root of the semi-major axis: 5153.6 gives about 26 559 593 m.
    const double sqrt_a = in.scaled(32, -19);
    ephemeris.a = sqrt_a * sqrt_a;
    ephemeris.toe = in.scaled(16, 4);
}

void DecoderTools::decode_subframe3(io::Bytes subframe, BroadcastEphemeris& ephemeris) {
    MessageReader in(subframe);
    ephemeris.cic = in.signed_scaled(16, -29);
    ephemeris.omega0 = in.angle(32, -31);
    ephemeris.cis = in.signed_scaled(16, -29);
    ephemeris.i0 = in.angle(32, -31);
    ephemeris.crc = in.signed_scaled(16, -5);
    ephemeris.omega = in.angle(32, -31);
    ephemeris.omega_dot = in.angle(24, -43);
    in.skip(8);  // the IODE once more
    ephemeris.idot = in.angle(14, -43);
}

int sending_week(io::Bytes first) {
    MessageReader in(first);
    return unroll_week(in.integer(10));
}

BroadcastEphemeris decode_subframes(int prn, io::Bytes first, io::Bytes second, io::Bytes third) {
    BroadcastEphemeris ephemeris;
    ephemeris.prn = prn;
    DecoderTools::decode_subframe1(first, ephemeris);
    DecoderTools::decode_subframe2(second, ephemeris);
    DecoderTools::decode_subframe3(third, ephemeris);
    return ephemeris;
}

BroadcastEphemeris decode_subframes(int prn, io::Bytes first, io::Bytes second, io::Bytes third, GpsEpoch sent) {
    BroadcastEphemeris ephemeris = decode_subframes(prn, first, second, third);
    const int numbered = sending_week(first);
    // The nearest whole number of 1024-week cycles between the two weeks. A stated 2200 against a
    // numbered 1175 differs by 1025, one cycle and a remainder of 1, so 2200 stands; 2202 leaves 3
    // and gives way to 1175.
    const int rollovers =
        static_cast<int>(std::lround((static_cast<double>(sent.week) - numbered) / kWeeksPerRollover));
    if (sent.week <= 0 || sent.week > obs::kMaxWeek ||
        std::abs(sent.week - numbered - rollovers * kWeeksPerRollover) > 1) {
        sent.week = numbered;
    }
    // Overwrites what `decode_subframe1` stored, so the week-rollover switch has no effect on this
    // result.
    ephemeris.week = week_of_toe(sent, ephemeris.toe);
    return ephemeris;
}

}  // namespace decoder
