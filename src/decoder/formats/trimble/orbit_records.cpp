#include "decoder/formats/trimble/orbit_records.h"

#include <cmath>
#include <numbers>

#include "decoder/formats/trimble/framing.h"
#include "decoder/formats/trimble/trimble_log.h"
#include "decoder/gps/constants.h"
#include "decoder/gps/receiver_blocks.h"
#include "io/byte_reader.h"
#include "io/narrow.h"
#include "obs/header.h"

namespace decoder::trimble {
namespace {

constexpr std::size_t kCompanionBlockSize = 336;
/// A satellite whose af0 is no larger is not in the companion file.
constexpr double kNoClockOffset = 1e-20;  // s

/// Whole numbers are stored as doubles too.
int whole(double value) {
    return io::saturate<std::int32_t>(value);
}

/// As stored, before full_week: a larger one, or one below 0, is damage.
bool is_stored_week(int week) {
    return week >= 0 && week <= obs::kMaxWeek;
}

/// The 25 doubles that start a companion block and follow the satellite number of a type-3 record. Week, `toc`,
/// `toe` and delta n are left as they are stored.
BroadcastEphemeris read_orbit(int prn, io::ByteReader& in) {
    const auto real = [&in] { return in.le<double>(); };
    const auto angle = [&real] { return real() * std::numbers::pi; };
    BroadcastEphemeris e;
    e.prn = prn;
    e.health = 0;
    e.week = whole(real() + 0.1);
    in.skip(16);
    e.iodc = whole(real());
    e.toc = real();
    e.af2 = real();
    e.af1 = real();
    e.af0 = real();
    e.iode = whole(real());
    e.crs = real();
    e.delta_n = real();
    e.m0 = angle();
    e.cuc = angle();
    e.e = real();
    e.cus = angle();
    e.a = std::pow(real(), 2);
    e.toe = real();
    e.cic = angle();
    e.omega0 = angle();
    e.cis = angle();
    e.i0 = angle();
    e.crc = real();
    e.omega = angle();
    e.omega_dot = angle();
    e.idot = angle();
    return e;
}

CompanionBlock parse_companion_block(int prn, io::Bytes bytes) {
    io::ByteReader in(bytes);
    BroadcastEphemeris e = read_orbit(prn, in);
    CompanionBlock block;
    // A clock that is not finite would take every pseudorange of the satellite with it.
    if (std::isfinite(e.toc + e.af0 + e.af1 + e.af2)) block.clock = {e.toc, e.af0, e.af1, e.af2};

    if (std::abs(e.af0) > kNoClockOffset && e.week != 0 && is_stored_week(e.week)) {
        e.week = full_week(e.week);
        e.toc = whole(e.toc + 0.4);
        e.toe = whole(e.toe + 0.1);
        e.delta_n *= std::numbers::pi;
        e.iodc = e.iode = 0;
        block.ephemeris = e;
    }
    if (auto almanac = parse_almanac_block(prn, bytes, std::endian::little);
        almanac && almanac->week > 0 && is_stored_week(whole(almanac->week))) {
        almanac->week = full_week(whole(almanac->week));
        block.almanac = almanac;
    }
    return block;
}

}  // namespace

int kept_week(const BroadcastEphemeris& ephemeris) {
    return ephemeris.week + (is_toc_of_next_week(ephemeris.toc) && DecoderTools::get_week_adjust() ? 1 : 0);
}

std::optional<BroadcastEphemeris> parse_ephemeris3(io::Bytes body) {
    io::ByteReader in(body);
    const int prn = in.byte();
    BroadcastEphemeris e = read_orbit(prn, in.at(2));
    if (!in.ok() || !obs::is_satellite(prn) || !is_stored_week(e.week)) return std::nullopt;
    e.week = full_week(e.week);
    e.toc = whole(e.toc);
    e.toe = whole(e.toe);
    return e;
}

std::optional<BroadcastEphemeris> parse_ephemeris21(io::Bytes body) {
    io::ByteReader in(body);
    auto e = parse_ephemeris_block(in.byte(), body, std::endian::little);
    if (!e || !obs::is_satellite(e->prn)) return std::nullopt;
    e->week = full_week(e->week);
    // Bits 4 to 9 of the status word behind the block; 0 when the record ends before it.
    e->health = static_cast<std::int32_t>(in.at(kEphemerisBlockSize).le<std::uint32_t>() >> 4 & 0x3F);
    return e;
}

std::optional<CompanionFile> read_companion(const std::string& path) {
    platform::File stream = trimble_open(path, platform::OpenMode::kRead);
    if (!stream) return std::nullopt;
    const void* const logged = stream.get();
    io::FileReader file(std::move(stream));

    CompanionFile companion;
    const io::Bytes head = file.read(kHeadSize);
    companion.has_almanac =
        head.size() == kHeadSize && head[0] == kSync && static_cast<RecordType>(head[3]) == RecordType::kEphemeris3;
    for (int prn = 1; prn <= kLastPrn; ++prn) {
        const io::Bytes block = file.read(kCompanionBlockSize);
        if (block.size() == kCompanionBlockSize) companion.blocks.push_back(parse_companion_block(prn, block));
    }
    log_close(logged);
    return companion;
}

}  // namespace decoder::trimble
