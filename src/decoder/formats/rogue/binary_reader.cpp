#include "decoder/formats/rogue/binary_reader.h"

#include <algorithm>

#include "decoder/gps/subframe.h"
#include "io/byte_reader.h"
#include "io/narrow.h"

namespace decoder::rogue {
namespace {

using Parser = std::optional<Record> (*)(io::ByteReader);

constexpr double kChipLength = 29.30522561094819;  // m, of the P code
constexpr double kL1PerL2 = 1.2833333333333334;
constexpr std::uint8_t kLockLost = 0x20;
constexpr std::uint8_t kTrackingCa = 0x80;

GpsEpoch time_of(io::ByteReader& in) {
    // Unsigned, so that the count runs on past 2038, to 2116.
    constexpr auto kWeek = static_cast<std::uint32_t>(obs::kSecondsPerWeek);
    const auto seconds = in.at(4).be<std::uint32_t>();
    return {static_cast<std::int32_t>(seconds / kWeek), static_cast<double>(seconds % kWeek)};
}

template <class Number>
obs::Xyz triple(io::ByteReader& in) {
    obs::Xyz values;
    for (double& value : values) value = in.be<Number>();
    return values;
}

std::optional<Record> parse_observation(io::ByteReader in) {
    Observation observation;
    obs::ObsSlot& slot = observation.slot;
    slot.satellite = in.at(2).byte();
    observation.time = time_of(in);
    const std::uint8_t flags = in.at(9).byte();
    observation.cross_correlated = (flags & kTrackingCa) != 0;
    slot.flags[0] = slot.flags[1] = (flags & kLockLost) != 0 ? obs::kLossOfLock : 0;
    slot.snr[0] = io::saturate<std::uint8_t>(in.be<std::uint16_t>() / 10.0);
    slot.snr[1] = io::saturate<std::uint8_t>(in.be<std::uint16_t>() / 10.0);
    in.skip(2);  // the third signal

    // Both signals are offsets from the C/A measurements, so in L1 cycles, and in chips ten times as short.
    const auto phase = in.be<double>();
    const double chips = 10 * in.be<double>();
    slot.carrier[0] = phase - in.be<float>();
    slot.code[0] = (chips - in.be<float>()) * kChipLength;
    slot.carrier[1] = (phase - in.be<float>()) / kL1PerL2;
    slot.code[1] = (chips - in.be<float>()) * kChipLength;
    return observation;
}

std::optional<Record> parse_solution(io::ByteReader in) {
    Solution solution;
    solution.seconds = time_of(in).seconds;
    solution.position = triple<double>(in.at(16));
    solution.deviation = triple<float>(in.at(48));
    return solution;
}

std::optional<Record> parse_ephemeris(io::ByteReader in) {
    const int satellite = in.at(2).byte();
    const GpsEpoch time = time_of(in);
    const io::Bytes first = in.at(12).bytes(kSubframeSize);
    const io::Bytes second = in.bytes(kSubframeSize);
    const io::Bytes third = in.bytes(kSubframeSize);
    return Ephemeris{decode_subframes(satellite, first, second, third, time)};
}

std::optional<Record> parse_almanac(io::ByteReader in) {
    return decode_almanac_page(in.at(12).bytes(kSubframeSize));
}

Site site_with_position_at(io::ByteReader& in, std::size_t offset) {
    Site site;
    site.receiver_serial = std::to_string(in.at(2).byte());
    site.name = in.at(8).text(8);
    site.antenna_height = in.be<std::int32_t>() * 0.01;
    site.position = triple<double>(in.at(offset));
    return site;
}

std::optional<Record> parse_short_header(io::ByteReader in) {
    return site_with_position_at(in, 68);
}

std::optional<Record> parse_long_header(io::ByteReader in) {
    Site site = site_with_position_at(in, 80);
    site.name_is_point_code = true;
    site.point_info = in.at(34).text(16);
    return site;
}

struct Kind {
    std::uint8_t type;
    std::uint8_t length;  ///< as the record states it: with two more bytes in some firmware, which are not read
    std::uint8_t size;
    Parser parse;  ///< null for a record that is not used
};

constexpr std::array kKinds{
    Kind{'h', 48, 48, parse_observation},
    Kind{'h', 50, 48, parse_observation},
    Kind{4, 112, 112, parse_solution},
    Kind{4, 114, 112, parse_solution},
    Kind{0xFF, 16, 16, nullptr},
    Kind{0xFE, 16, 16, nullptr},
    Kind{'e', 84, 84, parse_ephemeris},
    Kind{'f', 60, 60, nullptr},
    Kind{'d', 36, 36, parse_almanac},
    Kind{'9', 172, 172, parse_short_header},
    Kind{'9', 216, 216, parse_long_header},
};

/// Two of the longest records and the start of a third.
constexpr std::size_t kLookAhead = 2 * 216 + 2;

const Kind* kind_at(io::Bytes bytes, std::size_t offset) {
    if (offset + 2 > bytes.size()) return nullptr;
    const auto* kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const Kind& known) {
        return known.type == bytes[offset] && known.length == bytes[offset + 1];
    });
    return kind != kKinds.end() ? kind : nullptr;
}

/// Whether a record begins at `offset` and another one, or the end of the file, follows it directly.
bool is_followed(io::Bytes bytes, std::size_t offset) {
    const Kind* kind = kind_at(bytes, offset);
    const auto is_boundary = [&](std::size_t end) { return end == bytes.size() || kind_at(bytes, end) != nullptr; };
    return kind != nullptr && (is_boundary(offset + kind->size) || is_boundary(offset + kind->length));
}

/// There is no checksum: a record that has lost bytes shows by the next one beginning inside it.
bool is_whole(io::Bytes bytes, const Kind& kind) {
    if (bytes.size() < kind.size) return false;
    if (is_followed(bytes, 0)) return true;
    for (std::size_t offset = 1; offset < kind.size; ++offset) {
        if (is_followed(bytes, offset)) return false;
    }
    return true;
}

}  // namespace

bool starts_binary_file(io::Bytes start) {
    io::ByteReader in(start);
    return in.byte() == 0xFF && io::as_text(in.at(5).bytes(3)) == "\x10\xAA\xAA";
}

std::optional<Record> read_binary_record(Input& input) {
    while (input.more()) {
        const io::Bytes bytes = input.peek(kLookAhead);
        const Kind* kind = kind_at(bytes, 0);
        if (kind == nullptr || !is_whole(bytes, *kind)) {
            input.read(1);
            continue;
        }
        const io::ByteReader in(input.read(kind->size));
        if (kind->parse == nullptr) continue;
        if (auto record = kind->parse(in)) return record;
    }
    return std::nullopt;
}

}  // namespace decoder::rogue
