/*
 * Decodes the data of the receiver's report packets into ephemerides, almanac entries, positions
 * and the seconds between GPS and UTC. Ephemerides and almanacs are big-endian binary at fixed
 * offsets; positions and the UTC report are text in fixed columns. The functions hold no state,
 * and each gives nothing when a field it needs cannot be read.
 */
#include "decoder/formats/saab/raw_reports.h"

#include <cmath>

#include "decoder/gps/receiver_blocks.h"
#include "io/byte_reader.h"
#include "io/narrow.h"
#include "io/text.h"
#include "io/text_reader.h"

namespace decoder::saab {
namespace {

/// These receivers are younger than week 800, so a smaller number has rolled over.
int whole_week(int week) {
    constexpr int kFirstWeek = 800;
    // With 1024 weeks to a rollover, 400 becomes 1424, while 800 stays.
    return week < kFirstWeek ? week + kWeeksPerRollover : week;
}

std::optional<double> number_at(io::Bytes data, std::size_t offset, std::size_t width) {
    io::TextReader field(io::columns(io::as_text(data), offset, width));
    const double value = field.real();
    return field.ok() ? std::optional{value} : std::nullopt;
}

std::int16_t hundredths(std::optional<double> value) {
    // A value of 1.23 becomes 123, and a missing one 0.
    return io::saturate<std::int16_t>(std::round(value.value_or(0) * 100));
}

}  // namespace

std::optional<ReportedEphemeris> parse_ephemeris(io::Bytes data) {
    io::ByteReader in(data);
    const int prn = in.at(1).byte();
    const double heard_at = in.at(8).be<std::uint32_t>();
    // The status word stands right behind the ephemeris block.
    const auto status = in.at(kEphemerisBlockSize).be<std::uint32_t>();
    std::optional<BroadcastEphemeris> ephemeris = parse_ephemeris_block(prn, data, std::endian::big);
    if (!in.ok() || !ephemeris || !obs::is_satellite(prn)) return std::nullopt;

    ephemeris->week = whole_week(ephemeris->week);
    // Six bits from bit 4 are the health and four from bit 11 the accuracy index: 0x1010 gives 1
    // and 2.
    ephemeris->health = static_cast<std::int32_t>(status >> 4 & 0x3F);
    ephemeris->ura = static_cast<std::int32_t>(status >> 11 & 0x0F);
    return ReportedEphemeris{*ephemeris, heard_at};
}

std::optional<AlmanacEntry> parse_almanac(io::Bytes data) {
    io::ByteReader in(data);
    AlmanacEntry entry;
    entry.prn = in.at(1).byte();
    entry.week = whole_week(in.at(6).be<std::uint16_t>());
    entry.toa = in.be<std::uint32_t>();
    // The list follows the order in the packet, so moving an entry would swap two elements.
    for (double* value :
         {&entry.sqrt_a, &entry.e, &entry.incl, &entry.omega_dot, &entry.omega0, &entry.omega, &entry.m0}) {
        *value = in.be<double>();
    }
    entry.health = in.byte();
    return in.ok() ? std::optional{entry} : std::nullopt;
}

std::optional<obs::Xyz> parse_position(io::Bytes data) {
    const std::optional<double> latitude = number_at(data, 0, 13);
    const std::optional<double> longitude = number_at(data, 13, 13);
    const std::optional<double> height = number_at(data, 26, 8);
    if (!latitude || !longitude || !height) return std::nullopt;
    return obs::geodetic_to_xyz({*latitude, *longitude, *height});
}

std::optional<obs::NavRecord> parse_position_with_time(io::Bytes data) {
    // The report begins with the same columns as a plain position; the time follows from column
    // 34.
    const std::optional<obs::Xyz> position = parse_position(data);
    const std::optional<double> time = number_at(data, 34, 7);
    if (!position || !time) return std::nullopt;

    obs::NavRecord record;
    record.ref_time = *time;
    record.xyz = *position;
    // A report without readable DOP values still counts, with zeros in their place.
    record.hdop = hundredths(number_at(data, 50, 5));
    record.vdop = hundredths(number_at(data, 55, 5));
    return record;
}

std::optional<std::uint8_t> parse_gps_utc(io::Bytes data) {
    io::TextReader field(io::columns(io::as_text(data), 11, 2));
    const int seconds = field.integer();
    if (!field.ok() || seconds < 0) return std::nullopt;
    // Two columns hold 99 at most, so the cast loses nothing.
    return static_cast<std::uint8_t>(seconds);
}

}  // namespace decoder::saab
