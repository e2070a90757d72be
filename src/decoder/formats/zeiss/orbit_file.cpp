#include "decoder/formats/zeiss/orbit_file.h"

#include "decoder/formats/zeiss/blocks.h"
#include "decoder/gps/ephemeris_table.h"
#include "decoder/toolkit/block_fields.h"
#include "decoder/toolkit/nav_writer.h"
#include "io/narrow.h"

namespace decoder::zeiss {
namespace {

constexpr std::size_t kIonosphereSize = 60;
constexpr std::size_t kUtcSize = 36;
constexpr std::size_t kOrbitSize = 108;  // of an ephemeris or an almanac

/// The double begins right behind the block number, where other blocks have their length. In a block that does have a
/// length there, it follows that.
std::uint8_t read_gps_utc(SyncBlocks& blocks, const BlockHead& head) {
    io::ByteReader in(blocks.take(kUtcSize));
    const bool has_length = head.length > BlockHead::kSize && head.length <= UINT8_MAX;
    const double seconds =
        has_length ? in.le<double>() : std::bit_cast<double>(std::uint64_t{in.le<std::uint32_t>()} << 32 | head.length);
    return in.ok() ? io::saturate<std::uint8_t>(seconds) : 0;
}

void convert_ephemeris(SyncBlocks& blocks, std::FILE* navigation) {
    io::ByteReader in(blocks.take(kOrbitSize));
    const auto ephemeris = read_raw_ephemeris(in.at(12));
    if (ephemeris && ephemeris_table.store(*ephemeris)) DecoderTools::write_rinex_nav_record(navigation, *ephemeris);
}

}  // namespace

OrbitSummary convert_orbit_file(Input& orbits, std::FILE* navigation) {
    OrbitSummary summary;
    SyncBlocks blocks(orbits);
    while (const auto head = blocks.next()) {
        switch (head->number) {
            case kEphemeris:
                convert_ephemeris(blocks, navigation);
                ++summary.ephemeris_blocks;
                break;
            case kUtc: summary.gps_utc = read_gps_utc(blocks, *head); break;
            case kIonosphere: blocks.take(kIonosphereSize); break;
            case kAlmanac: blocks.take(kOrbitSize); break;
            default: blocks.take(head->body_size());
        }
    }
    return summary;
}

}  // namespace decoder::zeiss
