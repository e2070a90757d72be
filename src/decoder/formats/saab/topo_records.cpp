/*
 * Finds the big-endian records of a topographic directory and turns their content into values.
 * frame_at judges a possible start by its first bytes and tells the type and the distance to the
 * next search; the reader of that type then takes the same bytes, from the STX on, and goes to its
 * fields by fixed offsets. Nothing is kept between calls, so an L2 offset that a satellite does
 * not bring stays empty.
 */
#include "decoder/formats/saab/topo_records.h"

#include <algorithm>
#include <cmath>

#include "decoder/gps/constants.h"
#include "decoder/gps/receiver_blocks.h"
#include "decoder/toolkit/raw_fields.h"
#include "io/byte_reader.h"

namespace decoder::saab {
namespace {

constexpr std::uint8_t kStx = 2;
constexpr std::size_t kContentOffset = 3;
constexpr int kAlmanacSize = kLongestRecord;
constexpr int kEmptyAlmanacSize = 124;

// The first byte of a satellite.
constexpr std::uint8_t kPrnBits = 0x1F;
constexpr std::uint8_t kL1PCode = 0x20;
constexpr std::uint8_t kL2PCode = 0x40;
constexpr std::uint8_t kL2CrossCorrelated = 0x80;
// Its second byte.
constexpr std::uint8_t kL2Present = 0x01;
constexpr std::uint8_t kL1Slip = 0x02;
constexpr std::uint8_t kL2Slip = 0x04;
constexpr std::uint8_t kL2CodePresent = 0x20;
constexpr std::uint8_t kL2OffsetPresent = 0x80;

/// A signed integer of `width` bytes that counts units of 2^-power.
double read_scaled(io::ByteReader& in, std::size_t width, int power) {
    return DecoderTools::be_number(in.bytes(width), false, power);
}

TopoSatellite read_satellite(io::ByteReader& in) {
    TopoSatellite satellite;
    const std::uint8_t signals = in.byte();
    const std::uint8_t flags = in.byte();
    // Five bits count only to 31, so the last satellite is stored as 0.
    satellite.prn = (signals & kPrnBits) != 0 ? signals & kPrnBits : kLastPrn;
    satellite.l1_is_p_code = (signals & kL1PCode) != 0;
    satellite.l2_is_p_code = (signals & kL2PCode) != 0;
    satellite.l2_is_cross_correlated = (signals & kL2CrossCorrelated) != 0;
    satellite.has_l2 = (flags & kL2Present) != 0;
    satellite.has_l2_code = (flags & kL2CodePresent) != 0;
    satellite.slipped = {(flags & kL1Slip) != 0, (flags & kL2Slip) != 0};

    // Read unsigned, unlike the fields that go through read_scaled: 2^32 / 128 reaches 33,554,432
    // m, where a sign bit would leave 16,777,216 m, less than the distance to a GPS satellite.
    satellite.pseudorange_m = DecoderTools::be_number(in.bytes(4), true, 7);
    satellite.l1_phase_cycles = read_scaled(in, 6, 15);
    if (satellite.has_l2) {
        // These four bytes are present only when flagged; reading them regardless would shift the
        // fields and satellites that follow.
        if ((flags & kL2OffsetPresent) != 0) satellite.l2_offset_cycles = in.be<std::int32_t>();
        satellite.l2_term_cycles = read_scaled(in, 3, 19);
        satellite.l2_minus_l1_m = read_scaled(in, 2, 8);
    }
    return satellite;
}

// A subspan must not start beyond the end, so a record that is too short gives an empty view.
io::Bytes from_offset(io::Bytes record, std::size_t offset) {
    return record.subspan(std::min(offset, record.size()));
}

int prn_of(io::Bytes record) {
    return io::ByteReader(record).at(kContentOffset).byte();
}

}  // namespace

std::optional<RecordFrame> frame_at(io::Bytes bytes) {
    io::ByteReader in(bytes);
    const std::uint8_t first = in.byte();
    const int length = in.byte();
    const auto type = static_cast<RecordType>(in.byte());
    if (!in.ok() || first != kStx) return std::nullopt;

    // A position record with a length byte of 2 would get size 0, and a search that moves on by it
    // would stand still.
    const auto frame = [type](int size) { return RecordFrame{type, static_cast<std::size_t>(std::max(size, 1))}; };
    switch (type) {
        case RecordType::kCount:
        case RecordType::kEphemeris: return frame(length);
        case RecordType::kPosition:
        case RecordType::kGpsUtc: return frame(length - 2);
        case RecordType::kObservations: return frame(length + 1);
        case RecordType::kAlmanac: return frame(prn_of(bytes) == 0 ? kEmptyAlmanacSize : kAlmanacSize);
    }
    return std::nullopt;
}

std::optional<int> saab_read_count_record(io::Bytes record) {
    io::TextReader field(io::ByteReader(record).at(kContentOffset).text(5));
    const int count = field.integer();
    return field.ok() ? std::optional{count} : std::nullopt;
}

// Angles are stored in semicircles: a raw 2^29 is 0.25 of one as latitude, 45 degrees, but 90
// degrees as longitude, which has one binary place fewer.
std::optional<obs::Xyz> saab_read_position(io::Bytes record) {
    constexpr double kDegreesPerSemicircle = 180;
    io::ByteReader in(from_offset(record, kContentOffset));
    obs::Geodetic place;
    place.latitude_deg = read_scaled(in, 4, 31) * kDegreesPerSemicircle;
    place.longitude_deg = read_scaled(in, 4, 30) * kDegreesPerSemicircle;
    place.height_m = read_scaled(in, 4, 12);
    if (!in.ok() || std::abs(place.latitude_deg) > 90) return std::nullopt;
    return obs::geodetic_to_xyz(place);
}

std::optional<std::uint8_t> saab_read_utc(io::Bytes record) {
    io::ByteReader in(record);
    const auto seconds = in.at(89).be<std::int32_t>();
    // The range is tested before the cast, which would turn 300 into 44.
    if (!in.ok() || seconds < 0 || seconds > UINT8_MAX) return std::nullopt;
    return static_cast<std::uint8_t>(seconds);
}

std::optional<TopoObservations> saab_read_observations(io::Bytes record) {
    /// So many bytes at the end of a record begin no further satellite.
    constexpr std::size_t kLongestTail = 10;
    io::ByteReader in(from_offset(record, 1));
    const std::size_t length = in.byte();
    in.skip(1);  // type
    TopoObservations observations;
    observations.seconds_of_week = in.be<std::uint32_t>() / 1000.0;
    in.skip(3);
    if (!in.ok() || observations.seconds_of_week >= kSecondsLimit) return std::nullopt;

    // Position and length both count from the length byte. The head takes 9 bytes and a satellite
    // without L2 takes 12, so at length 31 one is read, and then 21 + 10 < 31 fails.
    while (in.position() + kLongestTail < length) {
        const TopoSatellite satellite = read_satellite(in);
        if (!in.ok()) break;
        observations.satellites.push_back(satellite);
    }
    return observations;
}

std::optional<AlmanacEntry> saab_read_almanac(io::Bytes record) {
    const int prn = prn_of(record);
    return prn != 0 ? parse_almanac_block(prn, from_offset(record, 7), std::endian::big) : std::nullopt;
}

std::optional<BroadcastEphemeris> saab_read_ephemeris(io::Bytes record) {
    const auto ephemeris = parse_ephemeris_block(prn_of(record), from_offset(record, 2), std::endian::big);
    // Satellite number and week are looked at only once the block has parsed.
    const bool can_be_true = ephemeris && obs::is_satellite(ephemeris->prn) && ephemeris->week <= obs::kMaxWeek;
    return can_be_true ? ephemeris : std::nullopt;
}

}  // namespace decoder::saab
