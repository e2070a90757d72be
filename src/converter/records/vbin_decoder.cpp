/*
 * Decodes binary frames into epochs, ephemerides, almanacs, ionosphere pages and site records. The
 * decoding methods share one path: open_body finds the frame, sums its stored bytes and copies it
 * without escapes, the fields are then read in their stored order, and checks_out compares the
 * checksum that follows them. The reader looks into a buffer that the decoder owns and reuses, so
 * one record must be finished before the next is opened.
 */
#include "converter/records/vbin_decoder.h"

#include "converter/orbit/gps_time.h"
#include "converter/records/nav_message.h"
#include "converter/records/vbin_frame.h"
#include "io/text.h"

namespace converter {
namespace {

// Satellite 1, C1 4, quality 1, L1 3, D1 3 and two single bytes make 14; the second frequency adds
// 1 + 2 + 2 + 3 + 3 + 1 + 1 = 13, which gives the 27 of a long block.
constexpr std::size_t kShortBlock = 14;
constexpr std::size_t kLongBlock = 27;

// The flags of an epoch.
constexpr std::uint8_t kIntervalBits = 0x03;
constexpr std::uint8_t kWideRange = 0x04;
constexpr std::uint8_t kLongBlocks = 0x80;
constexpr std::array<std::uint16_t, 3> kIntervalCodes{30, 180, 600};

/// How an epoch's satellite blocks are laid out and scaled.
struct BlockLayout {
    bool is_long;
    int snr_offset;
    double doppler_factor;
};

constexpr double kL2DopplerFactor = 4;

BlockLayout block_layout(char letter, std::uint8_t flags) {
    const bool narrow = letter == 'R' && (flags & (kWideRange | kLongBlocks)) == 0;
    return {(flags & kLongBlocks) != 0, narrow ? 23 : 26, narrow ? 2.0 : 4.0};
}

std::uint32_t read_unsigned(io::ByteReader& in, std::size_t width) {
    return GetBigEndian(in.bytes(width));
}

/// Nothing for the most negative value, which stands for a measurement that was not made.
std::optional<double> read_signed(io::ByteReader& in, int width) {
    const std::uint32_t bits = read_unsigned(in, width);
    // The test comes before the sign extension: in one byte, 0x80 gives nothing and 0xFF gives -1.
    if (bits == std::uint32_t{1} << (8 * width - 1)) return std::nullopt;
    return static_cast<double>(io::sign_extend(bits, 8 * width));
}

double read_time(io::ByteReader& in) {
    const auto week = in.be<std::uint16_t>();
    // The seconds of the week come in tenths, so a stored 100 is 10.0 s.
    return gps_seconds(week, read_unsigned(in, 3) / 10.0);
}

SubframeWords read_words(io::ByteReader& in) {
    SubframeWords words{};
    for (std::uint32_t& word : words) word = read_unsigned(in, 3);
    return words;
}

// A quality of 0xA0 gives 0x06 in a long block but 0x04 in a short one, where the two lower flags
// are ignored.
std::uint8_t status_of(std::uint8_t quality, bool long_block) {
    std::uint8_t status = (quality & 0x80) != 0 ? kStatusLossOfLock : 0;
    if (long_block && (quality & 0x20) != 0) status |= kStatusAntiSpoofing;
    if (long_block && (quality & 0x40) != 0) status |= kStatusSpare;
    return status;
}

void read_first_frequency(io::ByteReader& in, const BlockLayout& layout, CRawChannel& channel) {
    channel.set(kC1, in.be<std::uint32_t>());
    const std::uint8_t quality = in.byte();
    channel.snr = static_cast<std::uint8_t>((quality & 0x1F) + layout.snr_offset);
    channel.status = status_of(quality, layout.is_long);
    channel.set(kL1, read_unsigned(in, 3));
    // Without a Doppler the bit of D1 stays clear, and CRawObsSet later leaves the satellite
    // invalid.
    if (const auto doppler = read_signed(in, 3)) channel.set(kD1, *doppler * layout.doppler_factor);
    channel.l1_lock = in.byte();
    channel.aux_byte1 = in.byte();
    channel.mask |= kHasSnr | kHasStatus | kHasL1Lock | kHasAuxByte1;
}

// Needs L1 and C1 in the channel already, since the second L1 and the P codes are stored as
// differences from them. A sum may leave the counter's range; finish brings it back.
void read_second_frequency(io::ByteReader& in, CRawChannel& channel) {
    if (const auto difference = read_signed(in, 1)) channel.set(kSecondL1, channel.obs[kL1] + *difference);
    if (const auto difference = read_signed(in, 2)) channel.set(kP1, channel.obs[kC1] + *difference);
    if (const auto difference = read_signed(in, 2)) channel.set(kP2, channel.obs[kC1] + *difference);
    channel.set(kL2, read_unsigned(in, 3));
    if (const auto doppler = read_signed(in, 3)) channel.set(kD2, *doppler * kL2DopplerFactor);
    channel.l2_lock = in.byte();
    channel.aux_byte2 = in.byte();
    channel.mask |= kHasL2Lock | kHasAuxByte2;
}

/// Reads on from the time to the first block, and gives the flags.
std::uint8_t read_epoch_head(io::ByteReader& in, char letter, CRawRec& epoch) {
    if (letter == 'R') return in.byte();
    epoch.aux_value = in.be<std::int8_t>();
    in.skip(2);
    const std::uint8_t flags = in.byte();
    in.skip(9);
    return flags;
}

SiteCode site_code(std::uint8_t stored) {
    switch (stored) {
        case 1: return kSiteReached;
        case 2: return kSiteLeft;
        case 4: return kSiteMark;
        case 5: return kSecondSiteReached;
        case 6: return kSecondSiteLeft;
        default: return kSiteUnknown;
    }
}

}  // namespace

io::ByteReader CDecodeVBinGpsData::open_body(std::string_view record) {
    const io::Bytes stored = io::as_bytes(record);
    const io::Bytes frame = stored.first(FrameLength(stored));
    // The checksum covers the bytes as stored, so it is taken from the frame with its escapes
    // still in.
    checksum_ = FrameChecksum(frame);
    const std::size_t length = Unstuff(frame, plain_);
    return io::ByteReader(io::Bytes(plain_).first(length)).at(kFrameBodyOffset);
}

// Reads the two bytes at the reader's place, so it must be called right after the last field of
// the body.
bool CDecodeVBinGpsData::checks_out(io::ByteReader& in) const {
    return in.be<std::uint16_t>() == checksum_ && in.ok();
}

ObsMask CDecodeVBinGpsData::DecodeObs(std::string_view record, CRawRec& epoch, DecodeMode mode) {
    const char letter = io::column(record, kFrameLetterOffset);
    if (letter != epoch_letter(mode)) return 0;
    io::ByteReader in = open_body(record);
    epoch.time = read_time(in);
    const std::uint8_t flags = read_epoch_head(in, letter, epoch);
    if (const std::size_t interval = flags & kIntervalBits; interval < kIntervalCodes.size()) {
        epoch.interval_code = kIntervalCodes[interval];
    }

    const BlockLayout layout = block_layout(letter, flags);
    epoch.channels.clear();
    // Behind the last block only the checksum and the 0xFF are left, 3 bytes, so comparing with
    // the short length ends the loop for both layouts.
    while (in.remaining() > kShortBlock) {
        // Each block gets its own reader, so a second frequency that the mode does not want is
        // passed over with it.
        io::ByteReader block(in.bytes(layout.is_long ? kLongBlock : kShortBlock));
        CRawChannel& channel = epoch.add_channel(block.be<std::int8_t>());
        read_first_frequency(block, layout, channel);
        if (layout.is_long && is_dual(mode)) read_second_frequency(block, channel);
    }
    // The epoch is filled before the checksum is compared, so its contents count only when the
    // result is not 0.
    return checks_out(in) ? epoch.finish() : 0;
}

std::optional<int> CDecodeVBinGpsData::DecodeEphemeris(std::string_view record, CSvEphemeris& ephemeris) {
    ephemeris.valid = false;
    io::ByteReader in = open_body(record);
    const int satellite = in.byte();
    // The braces guarantee evaluation from left to right, so the three subframes are read in
    // stored order.
    const EphemerisWords words{read_words(in), read_words(in), read_words(in)};
    if (!checks_out(in)) return std::nullopt;
    return decode_ephemeris(satellite, words, ephemeris);
}

std::optional<int> CDecodeVBinGpsData::DecodeAlmanac(std::string_view record, CSvAlmanac& almanac) {
    almanac.valid = false;
    io::ByteReader in = open_body(record);
    const int satellite = in.byte();
    const auto week = in.be<std::uint16_t>();
    const SubframeWords words = read_words(in);
    if (!checks_out(in)) return std::nullopt;
    return decode_almanac(satellite, week, words, almanac);
}

bool CDecodeVBinGpsData::DecodeIonoUtc(std::string_view record, CIonoUtcData& page) {
    io::ByteReader in = open_body(record);
    const SubframeWords words = read_words(in);
    if (!checks_out(in)) return false;
    decode_iono_utc(words, page);
    return true;
}

bool CDecodeVBinGpsData::DecodeSite(std::string_view record, CSiteRecord& site) {
    io::ByteReader in = open_body(record);
    site.time = read_time(in);
    switch (io::column(record, kFrameLetterOffset)) {
        case 'M':
            site.code = kSiteMark;
            in.skip(10);
            return checks_out(in);
        case 'm':
            site.code = site_code(in.byte());
            site.name = in.text(12);
            site.description = in.text(68);
            return checks_out(in);
        default: return false;
    }
}

bool CDecodeVBinGpsData::DecodeAntennaHeight(std::string_view record, CSiteRecord& site) {
    io::ByteReader in = open_body(record);
    // The values wait in locals until the checksum is confirmed, so a failure leaves the site
    // record untouched.
    const double time = read_time(in);
    const double height = GetDouble(in.bytes(sizeof(double)));
    if (!checks_out(in)) return false;
    site.time = time;
    site.code = kSiteAntennaHeight;
    site.value = height;
    return true;
}

}  // namespace converter
