#include "decoder/formats/saab/raw_observations.h"

#include "decoder/gps/constants.h"
#include "io/byte_reader.h"
#include "obs/calendar.h"

namespace decoder::saab {
namespace {

// The flags of a satellite block.
constexpr std::uint8_t kL2Present = 0x01;
constexpr std::uint8_t kL1Slip = 0x02;
constexpr std::uint8_t kL2Slip = 0x04;
constexpr std::uint8_t kL1PhasePresent = 0x10;
constexpr std::uint8_t kL1Present = 0x40;
constexpr std::uint8_t kL1Valid = 0x01;  // in a byte of its own, which the concise form lacks

constexpr std::size_t kUnusedSize = 8;

/// Satellite blocks come in two layouts, and only the length of their record tells which.
enum class Layout {
    /// A missing L1 part keeps its place and a missing L1 phase does not. The full L2 part ends in 8 unused bytes.
    kPadded,
    /// A missing L1 part takes no room and a missing L1 phase does. Seen in the streams of 2014.
    kPacked,
};

class BlockReader {
public:
    BlockReader(const PagedRecord& record, Layout layout) : in_(record.bytes), record_(record), layout_(layout) {}

    std::optional<RawEpoch> read_epoch() {
        RawEpoch epoch;
        epoch.seconds_of_week = in_.be<double>() / 1000;
        const std::size_t count = in_.at(16).byte();
        epoch.satellites.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const RawSatellite satellite = read_satellite();
            if (is_sbas(satellite.prn)) continue;
            if (!is_prn(satellite.prn)) return std::nullopt;
            epoch.satellites.push_back(satellite);
        }
        if (!in_.ok() || in_.remaining() > 0) return std::nullopt;
        return epoch;
    }

private:
    RawSatellite read_satellite() {
        RawSatellite satellite;
        io::ByteReader head(in_.bytes(by_form(6, 8)));
        satellite.prn = head.byte();
        const std::uint8_t flags = head.byte();
        satellite.has_l1 = (flags & kL1Present) != 0 && (record_.is_concise || (head.at(3).byte() & kL1Valid) != 0);
        satellite.has_l2 = (flags & kL2Present) != 0;
        satellite.slipped = {(flags & kL1Slip) != 0, (flags & kL2Slip) != 0};

        if (satellite.has_l1) {
            read_l1(satellite, (flags & kL1PhasePresent) != 0);
        } else if (layout_ == Layout::kPadded || (flags & kL1Present) != 0) {
            in_.skip(by_form(21, 40));
        }
        if (satellite.has_l2) read_l2(satellite);
        if (record_.has_lock_counters) {
            io::ByteReader field(in_.bytes(by_form(3, 12)));
            satellite.lock_counters = std::array{field.at(1).byte(), field.byte()};
        }
        return satellite;
    }

    void read_l1(RawSatellite& satellite, bool has_phase) {
        satellite.level[0] = read_level();
        satellite.pseudorange_m = in_.be<double>();
        if (has_phase) {
            satellite.phase_cycles[0] = in_.be<double>();
        } else if (layout_ == Layout::kPacked) {
            in_.skip(sizeof(double));
        }
        satellite.doppler_hz = read_small_value();
        in_.skip(by_form(0, kUnusedSize));
    }

    void read_l2(RawSatellite& satellite) {
        satellite.level[1] = read_level();
        satellite.phase_cycles[1] = in_.be<double>();
        satellite.l2_minus_l1_m = read_small_value();
        if (layout_ == Layout::kPadded) in_.skip(by_form(0, kUnusedSize));
    }

    double read_level() { return record_.is_concise ? in_.byte() / 4.0 : in_.be<double>(); }
    double read_small_value() { return record_.is_concise ? in_.be<float>() : in_.be<double>(); }
    std::size_t by_form(std::size_t concise, std::size_t full) const { return record_.is_concise ? concise : full; }

    io::ByteReader in_;
    const PagedRecord& record_;
    Layout layout_;
};

}  // namespace

std::optional<RawEpoch> parse_raw_epoch(const PagedRecord& record) {
    for (const Layout layout : {Layout::kPadded, Layout::kPacked}) {
        std::optional<RawEpoch> epoch = BlockReader(record, layout).read_epoch();
        if (epoch && epoch->seconds_of_week >= 0 && epoch->seconds_of_week <= obs::kSecondsPerWeek) return epoch;
    }
    return std::nullopt;
}

}  // namespace decoder::saab
