/*
 * Recognises a tagged recording by its signature, decodes the fixed block behind it and follows a
 * chain of site records through the file by their offsets. The result is a TaggedHeader, which
 * describe() later copies into the general observation header. The helpers seek as they go, so the
 * file is put back at the first message before the reader returns.
 */
#include "decoder/formats/novatel/tagged_header.h"

#include <set>

#include "decoder/formats/novatel/messages.h"
#include "decoder/formats/novatel/prologue.h"
#include "decoder/toolkit/block_fields.h"
#include "decoder/toolkit/raw_fields.h"
#include "io/byte_reader.h"
#include "io/narrow.h"

namespace decoder::novatel {
namespace {

constexpr std::string_view kSignature = "POSITAG\x06";
constexpr std::size_t kBlockSize = 374;
// With kBlockSize this makes 512 bytes, so the first message begins 512 bytes after content_start.
constexpr std::int64_t kPaddingSize = 138;
/// Far more than any survey has; it bounds what a damaged chain can cost.
constexpr std::size_t kMostSites = 10000;

/// Latitude and longitude in radians, and the height. Three zeros are no position.
obs::Xyz read_position(io::ByteReader& in) {
    const auto term = [&in] { return DecoderTools::be_number(in.bytes(sizeof(double))); };
    const double latitude = term();
    const double longitude = term();
    const double height = term();
    // Only three exact zeros count; converted, they would give a point on the equator instead of
    // the unknown position 0, 0, 0.
    if (latitude == 0 && longitude == 0 && height == 0) return {};
    return obs::geodetic_to_xyz({obs::rad_to_deg(latitude), obs::rad_to_deg(longitude), height});
}

/// Reads the head of the message at a file offset.
std::optional<BlockHead> head_at(io::FileReader& file, std::int64_t offset) {
    if (offset < 0) return std::nullopt;
    file.seek(offset);
    return parse_block_head(file.read(BlockHead::kSize));
}

void read_information(io::FileReader& file, std::int64_t offset, Site& site) {
    const auto head = head_at(file, offset);
    // Continues right behind the head that head_at has read. When the head or the size does not
    // fit, the site keeps its running number and unknown position.
    io::ByteReader in(file.read(kSiteInformationSize));
    if (!head || head->number != kSiteInformation || in.remaining() < kSiteInformationSize) return;
    site.name = in.at(4).text(8);
    site.antenna_height = io::to_float(DecoderTools::be_number(in.at(21).bytes(sizeof(double))));
    // The height at 21 takes eight bytes, so the position follows from 29 without another at().
    site.position = read_position(in);
}

/// False when the chain leads beyond the end of the file.
bool read_sites(io::FileReader& file, std::int64_t offset, std::vector<Site>& sites) {
    // A chain that turns back on itself ends here: 1000, 2000, 1000 gives two sites and counts as
    // whole.
    std::set<std::int64_t> visited;
    while (offset != 0 && visited.insert(offset).second && sites.size() < kMostSites) {
        const auto head = head_at(file, offset);
        if (!head) return false;
        if (head->number != kSiteRecord) break;

        io::ByteReader in(file.read(kSiteRecordSize));
        const auto information = in.le<std::int32_t>();
        // Taken before read_information moves the file; the next pass seeks to it afresh.
        offset = in.at(8).le<std::int32_t>();
        Site site;
        site.start = read_week_and_ticks(in.at(16), kHundredths);
        site.end = read_week_and_ticks(in, kHundredths);
        if (!in.ok()) return false;
        site.name = std::to_string(sites.size());
        if (information != 0) read_information(file, information, site);
        sites.push_back(site);
    }
    return true;
}

obs::ObservationMode mode_of(std::size_t sites) {
    return sites == 0 ? obs::kKinematic : sites == 1 ? obs::kStatic : obs::kStopAndGo;
}

}  // namespace

void TaggedHeader::describe(obs::OBSERVATION_HEADER& header) const {
    header.point_code = point_code;
    header.point_info = point_info;
    header.hen = {antenna_height, 0, 0};
    header.position = position;
    header.param_interval = interval;
    if (mode) header.set_mode(*mode);

    // Range messages say for themselves what they hold.
    if (first_message == kChannelRange || first_message == kCompressedRange) return;
    const bool is_single = first_message == kEpochInHundredths || first_message == kEpochInThousandths;
    describe_channels(header, !is_single);
    // Cleared after describe_channels, so that nothing it may enter for carrier or Doppler
    // remains.
    if (code_only && (is_single || first_message == kCompressedEpoch || first_message == kDualEpoch)) {
        header.num_carrier = header.num_doppler = 0;
        header.carrier_types = header.doppler_types = {};
    }
}

std::optional<TaggedHeader> read_tagged_header(io::FileReader& file) {
    const auto prologue = peek_prologue(file);
    if (!prologue || prologue->signature != kSignature) return std::nullopt;
    const std::int64_t block_end = prologue->content_start + static_cast<std::int64_t>(kBlockSize);
    if (block_end > file.size()) return std::nullopt;

    file.seek(prologue->content_start);
    io::ByteReader in(file.read(kBlockSize));
    TaggedHeader tagged;
    tagged.point_code = in.text(17);
    tagged.point_info = in.text(5);
    tagged.antenna_height = io::to_float(DecoderTools::be_float(in.at(23).bytes(sizeof(float))));
    tagged.week = in.be<std::uint16_t>();
    tagged.position = read_position(in.at(39));
    tagged.interval = static_cast<float>(in.at(71).be<std::uint16_t>() / kHundredths);
    tagged.code_only = in.at(369).byte() != 0;
    // Little-endian, unlike the numbers before it; its four bytes end exactly at 374, the block's
    // size.
    const auto first_site = in.le<std::int32_t>();

    if (first_site > 0) {
        const bool is_whole = read_sites(file, first_site, tagged.sites);
        // A broken chain counts as no site and gives kinematic, although the sites read before the
        // break stay in the list.
        tagged.mode = mode_of(is_whole ? tagged.sites.size() : 0);
    }
    tagged.data_start = block_end + kPaddingSize;
    tagged.first_message = head_at(file, tagged.data_start).value_or(BlockHead{}).number;
    // head_at has read past the message's head, so the file goes back to it.
    file.seek(tagged.data_start);
    return tagged;
}

}  // namespace decoder::novatel
