/*
 * Reads position, mark, clock and almanac bodies at fixed little-endian offsets. Most parsers read
 * all their values first and then ask the reader once whether the body was long enough, so values
 * from a short body do not get out. Position and mark share one layout and one parser, and differ
 * only in how they treat the undulation.
 */
#include "decoder/formats/novatel/binary_logs.h"

#include "decoder/gps/subframe.h"
#include "decoder/toolkit/block_fields.h"
#include "io/byte_reader.h"

namespace decoder::novatel {
namespace {

std::optional<PositionLog> parse_place(io::Bytes body, bool add_undulation) {
    io::ByteReader in(body);
    const GpsEpoch time = read_week_and_seconds(in);
    obs::Geodetic place;
    place.latitude_deg = in.le<double>();
    place.longitude_deg = in.le<double>();
    place.height_m = in.le<double>();
    const auto undulation = in.le<double>();
    // Nothing here is used, but skipping it makes ok() cover the body to the end of these fields.
    in.skip(32);  // datum, three standard deviations, status
    if (!in.ok()) return std::nullopt;
    // The undulation is read in both cases to keep the reader in step; for a mark the height is
    // used as it stands.
    if (add_undulation) place.height_m += undulation;
    return PositionLog{time, obs::geodetic_to_xyz(place)};
}

}  // namespace

std::optional<PositionLog> parse_position(io::Bytes body) {
    return parse_place(body, true);
}

std::optional<PositionLog> parse_mark(io::Bytes body) {
    return parse_place(body, false);
}

std::optional<double> parse_clock(io::Bytes body) {
    io::ByteReader in(body);
    const auto offset = in.at(12).le<double>();
    return in.ok() ? std::optional{offset} : std::nullopt;
}

std::optional<AlmanacEntry> parse_raw_almanac(io::Bytes body) {
    // The subframe comes after 8 bytes and its own lead, which is stepped over as in the text log.
    return decode_almanac_page(io::ByteReader(body).at(8 + kSubframeLead).bytes(kSubframeSize));
}

std::optional<AlmanacEntry> parse_almanac(io::Bytes body) {
    io::ByteReader in(body);
    AlmanacEntry entry;
    entry.prn = in.le<std::int32_t>();
    entry.e = in.le<double>();
    entry.toa = in.le<double>();
    entry.week = in.le<std::int32_t>();
    // The week is a 32-bit integer in this layout, so it is read before the loop, which takes only
    // doubles. The list follows the order in the body.
    for (double* term : {&entry.omega_dot, &entry.omega0, &entry.omega, &entry.m0, &entry.af0, &entry.af1}) {
        *term = in.le<double>();
    }
    in.skip(8);  // mean motion
    entry.sqrt_a = in.le<double>();
    entry.incl = in.le<double>();
    in.skip(8);  // the health in subframes 4 and 5
    entry.health = in.le<std::int32_t>();
    // The reads and skips add up to 108 bytes; a shorter body gives nothing.
    return in.ok() ? std::optional{in_broadcast_units(entry)} : std::nullopt;
}

}  // namespace decoder::novatel
