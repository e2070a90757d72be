/*
 * Walks an ephemeris file one fixed-size record at a time and gives back the next one that parses
 * as GPS or GLONASS. Before taking a record, find_ephemeris peeks ahead for a GPS record that
 * begins inside it; if there is one, it skips to that start and tries again, so lost bytes do not
 * put the rest of the file out of step. Both parsers decode the fields strictly in file order and
 * answer an implausible record with nothing.
 */
#include "decoder/formats/ashtech/ephemeris_file.h"

#include <numbers>

#include "decoder/gps/constants.h"
#include "io/byte_reader.h"
#include "obs/header.h"

namespace decoder::ashtech {
namespace {

/// The satellite byte and what follows it.
constexpr std::size_t kRecordSize = 1 + 128;
constexpr int kLastGlonassByte = 127;
/// No receiver of this family is older.
constexpr int kFirstWeek = 513;

/// Whether `seconds` can be a time of week, which a damaged record need not give.
bool is_second_of_week(double seconds) {
    return seconds >= 0 && seconds < obs::kSecondsPerWeek;
}

std::optional<BroadcastEphemeris> parse_gps(io::Bytes record) {
    constexpr double kSemicircle = std::numbers::pi;
    io::ByteReader in(record);
    BroadcastEphemeris e;
    e.prn = in.byte();
    e.week = unroll_week(in.le<std::int16_t>());
    // The strict upper bound leaves room for the increment of the week below, so a returned week
    // cannot exceed kMaxWeek. The size test refuses the short rest at the end of a file.
    if (record.size() < kRecordSize || !is_prn(e.prn) || e.week < kFirstWeek || e.week >= obs::kMaxWeek) {
        return std::nullopt;
    }
    in.skip(4);
    e.tgd = in.le<float>();
    in.skip(4);
    e.toc = in.le<std::int32_t>();
    e.af2 = in.le<float>();
    e.af1 = in.le<float>();
    e.af0 = in.le<float>();
    e.iode = e.iodc = in.le<std::int32_t>();
    // Angles are stored in semicircles and become radians: 0.5 turns into pi / 2.
    e.delta_n = in.le<float>() * kSemicircle;
    e.m0 = in.le<double>() * kSemicircle;
    e.e = in.le<double>();
    const auto sqrt_a = in.le<double>();
    // A stored root of 5153.6 gives about 2.656e7 m, inside the range that find_inner_record asks
    // for.
    e.a = sqrt_a * sqrt_a;
    e.toe = in.le<std::int32_t>();
    e.cic = in.le<float>();
    e.crc = in.le<float>();
    e.cis = in.le<float>();
    e.crs = in.le<float>();
    e.cuc = in.le<float>();
    e.cus = in.le<float>();
    e.omega0 = in.le<double>() * kSemicircle;
    e.omega = in.le<double>() * kSemicircle;
    e.i0 = in.le<double>() * kSemicircle;
    e.omega_dot = in.le<float>() * kSemicircle;
    e.idot = in.le<float>() * kSemicircle;
    e.ura = in.le<std::int16_t>();
    e.health = in.le<std::int16_t>();
    if (!is_second_of_week(e.toe)) return std::nullopt;
    // With the adjustment on, a toe of 0 counts as the start of the week after the stored one:
    // week 1000 becomes 1001.
    if (e.toe == 0 && DecoderTools::get_week_adjust()) ++e.week;
    return e;
}

std::optional<GlonassEphemeris> parse_glonass(io::Bytes record) {
    io::ByteReader in(record);
    const int satellite = in.byte();
    const int week = unroll_week(in.le<std::int16_t>());
    if (record.size() < kRecordSize || satellite <= kLastPrn || satellite > kLastGlonassByte || week < 0 ||
        week > obs::kMaxWeek) {
        return std::nullopt;
    }
    GlonassEphemeris e;
    // The byte kLastPrn + 1 is slot 1.
    e.slot = satellite - kLastPrn;
    e.week = static_cast<std::int16_t>(week);
    e.time = in.le<std::uint32_t>();
    if (!is_second_of_week(e.time)) return std::nullopt;
    e.tag = in.le<std::int32_t>();
    e.frame_time = in.le<std::uint32_t>();
    e.tb = in.le<double>();
    e.minus_tau_n = in.le<float>();
    e.gamma_n = -in.le<float>();
    e.system_time_correction = -in.le<double>();
    for (obs::Xyz* vector : {&e.position, &e.velocity, &e.acceleration}) {
        for (double& component : *vector) component = in.le<double>();
    }
    in.skip(8);
    // The byte is signed: 0xFF is channel -1.
    e.frequency_number = static_cast<int>(io::sign_extend(in.byte(), 8));
    in.skip(1);
    e.health = in.le<std::uint16_t>();
    return e;
}

/// Where a GPS record begins inside the record at the start of `bytes`, which shows that this one has lost bytes.
std::optional<std::size_t> find_inner_record(io::Bytes bytes) {
    constexpr double kMinAxis = 2.5e7;  // m
    constexpr double kMaxAxis = 2.8e7;  // m
    // Offsets 1 to 128 are tried, which is why the caller peeks 2 * 129 - 1 = 257 bytes. The
    // record that follows directly starts at 129, out of reach, so an undamaged sequence is not
    // mistaken for a shifted one.
    for (std::size_t offset = 1; offset + kRecordSize <= bytes.size(); ++offset) {
        const auto inner = parse_gps(bytes.subspan(offset));
        if (inner && inner->a > kMinAxis && inner->a < kMaxAxis) return offset;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Ephemeris> find_ephemeris(Input& input) {
    while (input.more()) {
        if (const auto inner = find_inner_record(input.peek(2 * kRecordSize - 1))) {
            input.read(*inner);
            continue;
        }
        // Bytes that neither parser accepts are dropped as a whole record, which keeps the step
        // for the next one.
        const io::Bytes record = input.read(kRecordSize);
        if (const auto gps = parse_gps(record)) return *gps;
        if (const auto glonass = parse_glonass(record)) return *glonass;
    }
    return std::nullopt;
}

}  // namespace decoder::ashtech
