/*
 * Finds the next intact observation record in a stream that has no markers. find_epoch calls
 * take_epoch at each byte position; that peeks at the fixed header, derives the record's length
 * from its satellite count, parses the satellites and then checks that another header follows.
 * Input is consumed only once a record is accepted, so after a failure the search resumes one byte
 * further on. The receiver's model, channel count and blocks per satellite must be right
 * beforehand, since plausibility and length depend on them.
 */
#include "decoder/formats/ashtech/epoch_record.h"

#include <algorithm>
#include <cmath>

#include "decoder/gps/constants.h"
#include "io/byte_reader.h"
#include "obs/satellites.h"

namespace decoder::ashtech {
namespace {

// The sum of what parse_header reads or skips: 4 + 8 + 24 + 12 + 8 + 8 + 2 + 1 bytes.
constexpr std::size_t kEpochHeaderSize = 67;
constexpr std::size_t kSatelliteHeaderSize = 4;
constexpr std::size_t kBlockSize = 31;

// The limits lie slightly outside the week of 0 to 604800 s, so that a time just across its
// boundary is still accepted.
constexpr double kFirstTime = -1;
constexpr double kLastTime = 604800.9;
constexpr double kMinRadius = 6.0e6;  // m
constexpr double kMaxRadius = 7.0e6;  // m
constexpr double kMaxSpeed = 2000;    // m/s
constexpr int kLastSatellite = 69;
constexpr int kZenith = 90;  // degrees

struct EpochHeader {
    Epoch epoch;
    std::size_t satellites = 0;
};

std::optional<EpochHeader> parse_header(io::Bytes bytes, const Receiver& receiver) {
    io::ByteReader in(bytes);
    EpochHeader header;
    Epoch& epoch = header.epoch;
    epoch.site = in.text(4);
    epoch.time = in.le<double>();
    for (double& coordinate : epoch.position) coordinate = in.le<double>();
    obs::Xyz velocity;
    for (double& component : velocity) component = in.le<float>();
    epoch.clock_offset_m = in.le<double>();
    in.skip(8);
    epoch.pdop = in.le<std::uint16_t>();
    const int satellites = in.byte();
    header.satellites = static_cast<std::size_t>(satellites);

    const double radius = obs::norm(epoch.position);
    // The satellite count is checked here because take_epoch computes the record's length from it.
    // The least radius also refuses a position of all zeros.
    const bool plausible = satellites <= receiver.channels() && epoch.time >= kFirstTime && epoch.time <= kLastTime &&
                           radius >= kMinRadius && radius <= kMaxRadius;
    // The velocity serves only as a further test and is not passed on in the epoch.
    if (!in.ok() || !plausible || obs::norm(velocity) > kMaxSpeed) return std::nullopt;
    return header;
}

Block parse_block(io::ByteReader in) {
    Block block;
    block.raw_range_s = in.le<double>();
    block.smoothing_m = in.le<float>();
    in.skip(3);
    block.warning = in.byte();
    block.quality = in.byte();
    block.signal_level = in.byte();
    in.skip(1);
    block.doppler = in.le<std::int32_t>();
    block.phase_cycles = in.le<double>();
    return block;
}

/// Nothing for a bad satellite.
std::optional<Satellite> parse_satellite(io::ByteReader in, const Receiver& receiver) {
    Satellite satellite;
    satellite.number = in.byte();
    if (receiver.model == Model::kGpsGlonass && satellite.number > kLastPrn) {
        // Moves GLONASS numbers to directly behind the GPS range of a ".obs" file: the byte
        // kLastPrn + 1 becomes kLastGpsSatellite + 1.
        satellite.number += obs::kLastGpsSatellite - kLastPrn;
    }
    const auto elevation = in.le<std::int8_t>();
    if (satellite.number == 0 || satellite.number > kLastSatellite || elevation > kZenith) return std::nullopt;

    // Only two of the four header bytes are used, so the reader is placed at the first block
    // explicitly.
    in.at(kSatelliteHeaderSize);
    for (int b = 0; b < std::min(receiver.blocks_per_satellite, kMaxBlocks); ++b) {
        satellite.blocks[b] = parse_block(io::ByteReader(in.bytes(kBlockSize)));
    }
    return satellite;
}

/// Eight bytes that were not written as a double hardly ever read as one of a moderate size.
bool holds_measurements(const Satellite& satellite) {
    // Zero has to pass, as it stands for an untracked code and for blocks that the receiver does
    // not deliver.
    const auto moderate = [](double value) { return value == 0 || (std::abs(value) > 1e-9 && std::abs(value) < 1e12); };
    return std::all_of(satellite.blocks.begin(), satellite.blocks.end(),
                       [&](const Block& block) { return moderate(block.raw_range_s) && moderate(block.phase_cycles); });
}

/// Whether a record that no other follows directly is itself the damaged one: when it has lost or gained bytes, its
/// satellites are out of step, or the next record begins inside it.
bool is_out_of_step(const EpochHeader& header, io::Bytes bytes, std::size_t size, const Receiver& receiver) {
    const std::vector<Satellite>& satellites = header.epoch.satellites;
    if (satellites.size() < header.satellites) return true;
    if (!std::all_of(satellites.begin(), satellites.end(), holds_measurements)) return true;
    // The bytes include a header's length beyond the record, so even a header that starts at its
    // last byte can be recognised.
    for (std::size_t offset = 1; offset < size; ++offset) {
        if (parse_header(bytes.subspan(offset), receiver)) return true;
    }
    return false;
}

/// Consumes the record at the input's position, if an intact one is there.
std::optional<Epoch> take_epoch(Input& input, const Receiver& receiver) {
    std::optional<EpochHeader> header = parse_header(input.peek(kEpochHeaderSize), receiver);
    if (!header) return std::nullopt;

    const std::size_t satellite_size =
        kSatelliteHeaderSize + kBlockSize * static_cast<std::size_t>(receiver.blocks_per_satellite);
    // With three blocks a satellite takes 4 + 3 * 31 = 97 bytes, so eight satellites make a record
    // of 67 + 8 * 97 = 843 bytes.
    const std::size_t size = kEpochHeaderSize + header->satellites * satellite_size;
    const io::Bytes bytes = input.peek(size + kEpochHeaderSize);
    if (bytes.size() < size) return std::nullopt;

    Epoch& epoch = header->epoch;
    // Must come before the read below, which moves the position past the record.
    epoch.offset = input.position();
    epoch.satellites.reserve(header->satellites);
    for (std::size_t start = kEpochHeaderSize; start < size; start += satellite_size) {
        if (const auto satellite = parse_satellite(io::ByteReader(bytes.subspan(start)), receiver)) {
            epoch.satellites.push_back(*satellite);
        } else if (start + satellite_size == size) {
            return std::nullopt;  // only a good last satellite shows that the record ends where it should
        }
    }

    // A record that ends exactly with the file counts as followed. Otherwise a missing successor
    // is not enough to refuse this one, since the next record may be the damaged one;
    // is_out_of_step decides.
    const bool followed = bytes.size() == size || parse_header(bytes.subspan(size), receiver);
    if (!followed && is_out_of_step(*header, bytes, size, receiver)) return std::nullopt;
    input.read(size);
    // `epoch` is a reference into `header`, so without the move the satellites would be copied.
    return std::move(epoch);
}

}  // namespace

std::optional<Epoch> find_epoch(Input& input, const Receiver& receiver) {
    while (input.more()) {
        if (auto epoch = take_epoch(input, receiver)) return epoch;
        input.read(1);
    }
    return std::nullopt;
}

}  // namespace decoder::ashtech
