/*
 * Unpacks the ephemeris and almanac blocks of several receivers, whose layout is the same but
 * whose byte order differs, and converts two of their values. Both parsers read field after field
 * from a `BlockReader`, so the order of the reads is the layout, and moving one shifts those after
 * it. Success is checked once, at the end.
 */
#include "decoder/gps/receiver_blocks.h"

#include <cmath>
#include <numbers>

#include "io/byte_reader.h"
#include "io/narrow.h"

namespace decoder {
namespace {

/// A ByteReader whose byte order is chosen at run time.
class BlockReader : public io::ByteReader {
public:
    BlockReader(io::Bytes block, std::endian order) : io::ByteReader(block), order_(order) {}

    template <class T>
    T next() {
        return order_ == std::endian::big ? be<T>() : le<T>();
    }
    double real() { return next<double>(); }
    double semicircles_as_radians() { return real() * std::numbers::pi; }

private:
    std::endian order_;
};

}  // namespace

std::optional<BroadcastEphemeris> parse_ephemeris_block(int prn, io::Bytes block, std::endian order) {
    BlockReader in(block, order);
    BroadcastEphemeris ephemeris;
    ephemeris.prn = prn;
    // The constructor leaves 1 here, with which `is_valid` would refuse every block.
    ephemeris.health = 0;
    in.skip(2);
    ephemeris.week = in.next<std::uint16_t>();
    ephemeris.iodc = in.next<std::uint16_t>();
    // Reading offset 7 leaves the reader at 8, and the skip takes it to 12. So `toc` is at 12,
    // `toe` at 16 and `tgd` at 20.
    ephemeris.iode = in.at(7).byte();
    in.skip(4);
    ephemeris.toc = in.next<std::int32_t>();
    ephemeris.toe = in.next<std::int32_t>();
    ephemeris.tgd = in.real();
    ephemeris.af2 = in.real();
    ephemeris.af1 = in.real();
    ephemeris.af0 = in.real();
    ephemeris.crs = in.real();
    ephemeris.delta_n = in.semicircles_as_radians();
    ephemeris.m0 = in.semicircles_as_radians();
    // The angular harmonics are in semicircles in this block, unlike in the broadcast message, and
    // need the factor; `crs` and `crc` are metres and do not.
    ephemeris.cuc = in.semicircles_as_radians();
    ephemeris.e = in.real();
    ephemeris.cus = in.semicircles_as_radians();
    const double sqrt_a = in.real();
    ephemeris.a = sqrt_a * sqrt_a;
    ephemeris.cic = in.semicircles_as_radians();
    ephemeris.omega0 = in.semicircles_as_radians();
    ephemeris.cis = in.semicircles_as_radians();
    ephemeris.i0 = in.semicircles_as_radians();
    ephemeris.crc = in.real();
    ephemeris.omega = in.semicircles_as_radians();
    ephemeris.omega_dot = in.semicircles_as_radians();
    ephemeris.idot = in.semicircles_as_radians();
    return in.ok() ? std::optional{ephemeris} : std::nullopt;
}

std::optional<AlmanacEntry> parse_almanac_block(int prn, io::Bytes block, std::endian order) {
    BlockReader in(block, order);
    AlmanacEntry entry;
    entry.prn = prn;
    in.at(48);
    entry.af1 = in.real();
    entry.af0 = in.real();
    in.at(200);
    entry.week = in.real();
    in.skip(8);
    entry.e = in.real();
    entry.toa = in.real();
    // Angles stay in semicircles, as `AlmanacEntry` keeps them, while the ephemeris above goes to
    // radians. Nothing is added, because the entry wants the whole inclination.
    entry.incl = in.real();
    entry.omega_dot = in.real();
    entry.sqrt_a = in.real();
    entry.omega0 = in.real();
    entry.omega = in.real();
    entry.m0 = in.real();
    entry.health = in.at(324).byte();
    return in.ok() ? std::optional{entry} : std::nullopt;
}

// The tolerance absorbs rounding in a stored real: 3599.95 counts as 3600, while 7200 does not
// match.
bool is_toc_of_next_week(double toc) {
    constexpr double kTolerance = 0.1;  // s
    return std::abs(toc) < kTolerance || std::abs(toc - 3600) < kTolerance;
}

// Level 0 gives about 38.14 before the narrowing to a byte, and every four units of level add
// about 0.89.
std::uint8_t signal_level_to_snr(double level) {
    return io::saturate<std::uint8_t>((level / 4 + 42.782) * 0.891583452211127);
}

}  // namespace decoder
