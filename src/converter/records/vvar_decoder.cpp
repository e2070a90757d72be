/*
 * Decodes comma-separated text records and hands those of the fixed-column dialect to the base
 * class. For the others, parse cuts the record into lines and fields kept in a member, and the
 * methods then pick fields by line and position, so parse has to run before the lines are looked
 * at. Epochs get their layout from a tag on the second line, and a field reader walks each
 * satellite line by it; navigation words are collected and passed to the shared decoders.
 */
#include "converter/records/vvar_decoder.h"

#include "converter/orbit/gps_time.h"
#include "io/text.h"

namespace converter {
namespace {

constexpr std::size_t kFirstSatelliteLine = 2;
constexpr std::size_t kEphemerisLines = 5;

bool is_fixed_column(std::string_view record) {
    const char dialect = io::column(record, kTextDialectOffset);
    return dialect == '%' || dialect == '#';
}

/// What the tag of an epoch's second line says about its satellite lines.
struct LineLayout {
    // The tag must have at least two characters, which DecodeObs checks first.
    LineLayout(std::string_view tag, DecodeMode mode)
        : snr_offset(tag[0] == '#' || tag[0] == '%' ? 3 : 0),
          status_bits(tag[1] == 'C' ? kStatusLossOfLock : kStatusLossOfLock | kStatusAntiSpoofing | kStatusSpare),
          has_l1_lock(tag[0] != '%'),
          has_second_l1(tag[0] != '%'),
          has_second_frequency(tag[1] == 'P' && is_dual(mode)) {}

    int snr_offset;
    std::uint8_t status_bits;
    bool has_l1_lock;
    bool has_second_l1;  ///< its field is there even when it is not
    bool has_second_frequency;
};

/// Fills a channel from the fields of its line, one after the other. A field that does not read leaves its mask bit
/// clear.
class ChannelReader {
public:
    ChannelReader(const CVVarLine& line, CRawChannel& channel) : line_(line), channel_(channel) {}

    void read(const LineLayout& layout) {
        // Each call takes one field whether it reads or not, so an unreadable field does not shift
        // those behind it.
        measurement(kC1);
        measurement(kL1);
        measurement(kD1);
        // With a tag that starts with #, a stored 45 becomes 48.
        if (const auto snr = next().GetUShort()) store(channel_.snr, *snr + layout.snr_offset, kHasSnr);
        hex_byte(channel_.status, kHasStatus);
        // With C as the tag's second character, a status of 0x0E is cut to 0x04.
        channel_.status &= layout.status_bits;
        if (layout.has_l1_lock) {
            hex_byte(channel_.l1_lock, kHasL1Lock);
            hex_byte(channel_.aux_byte1, kHasAuxByte1);
        }
        if (layout.has_second_frequency) read_second_frequency(layout);
    }

private:
    void read_second_frequency(const LineLayout& layout) {
        if (layout.has_second_l1) {
            measurement(kSecondL1, channel_.obs[kL1]);
        } else {
            // The field is taken without being used, so that P1 is read from its own place.
            next();
        }
        measurement(kP1, channel_.obs[kC1]);
        measurement(kP2, channel_.obs[kC1]);
        measurement(kL2);
        measurement(kD2);
        hex_byte(channel_.l2_lock, kHasL2Lock);
        hex_byte(channel_.aux_byte2, kHasAuxByte2);
    }

    CVVarField next() { return line_.field(next_++); }

    void measurement(Observable observable, double base = 0) {
        if (const auto value = next().GetDouble()) channel_.set(observable, base + *value);
    }

    void hex_byte(std::uint8_t& target, ObsMask bit) {
        if (const auto value = next().GetHex()) store(target, *value, bit);
    }

    void store(std::uint8_t& target, std::uint32_t value, ObsMask bit) {
        target = static_cast<std::uint8_t>(value);
        channel_.mask |= bit;
    }

    const CVVarLine& line_;
    // Refers into the epoch's vector, which the next add_channel may move; DecodeObs therefore
    // finishes one line before it appends another channel.
    CRawChannel& channel_;
    std::size_t next_ = 2;  // behind the line's mark and the satellite number
};

bool read_words(const CVVarLine& line, SubframeWords& words) {
    // Only a line of exactly eight fields counts; a failure midway leaves the earlier words
    // written.
    if (line.size() != words.size()) return false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::optional<std::uint32_t> word = line[i].GetHexWord();
        if (!word) return false;
        words[i] = *word;
    }
    return true;
}

}  // namespace

std::optional<double> CDecodeVVarGpsData::parse(std::string_view record) {
    // The lines are cut even when the time turns out unreadable, which lets the ephemeris and
    // almanac methods go on without it.
    text_.Parse(record);
    const std::optional<std::uint16_t> week = text_.line(0).field(1).GetUShort();
    const std::optional<double> seconds = text_.line(0).field(2).GetDouble();
    return week && seconds ? std::optional(gps_seconds(*week, *seconds)) : std::nullopt;
}

ObsMask CDecodeVVarGpsData::DecodeObs(std::string_view record, CRawRec& epoch, DecodeMode mode) {
    if (is_fixed_column(record)) return CDecodeVarnelGpsData::DecodeObs(record, epoch, mode);
    if (io::column(record, kTextLetterOffset) != epoch_letter(mode)) return 0;
    const std::optional<double> time = parse(record);
    const std::string_view tag = text_.line(1).field(0).GetString().value_or("");
    // A missing tag has become an empty one, so the length test refuses it too.
    if (!time || tag.size() < 2) return 0;
    epoch.time = *time;
    epoch.aux_value = text_.line(0).field(3).GetDouble().value_or(0);
    epoch.interval_code = text_.line(1).field(1).GetUShort().value_or(0);

    const LineLayout layout(tag, mode);
    epoch.channels.clear();
    for (std::size_t i = kFirstSatelliteLine; i < text_.size(); ++i) {
        const std::optional<std::uint16_t> satellite = text_[i].field(1).GetUShort();
        // An unreadable satellite number fails the whole epoch, while an unreadable measurement
        // only leaves its bit clear.
        if (!satellite) return 0;
        ChannelReader(text_[i], epoch.add_channel(*satellite)).read(layout);
    }
    return epoch.finish();
}

std::optional<int> CDecodeVVarGpsData::DecodeEphemeris(std::string_view record, CSvEphemeris& ephemeris) {
    if (is_fixed_column(record)) return CDecodeVarnelGpsData::DecodeEphemeris(record, ephemeris);
    ephemeris.valid = false;
    // Without a readable time, transmit_time keeps its former value and decoding goes on.
    if (const std::optional<double> time = parse(record)) ephemeris.transmit_time = *time;
    const std::optional<std::uint16_t> satellite = text_.line(1).field(0).GetUShort();
    // The five lines are the time, the satellite and one for each of the three subframes.
    if (!satellite || text_.size() != kEphemerisLines) return std::nullopt;

    EphemerisWords words{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!read_words(text_[2 + i], words[i])) return std::nullopt;
    }
    return decode_ephemeris(*satellite, words, ephemeris);
}

std::optional<int> CDecodeVVarGpsData::DecodeAlmanac(std::string_view record, CSvAlmanac& almanac) {
    if (is_fixed_column(record)) return CDecodeVarnelGpsData::DecodeAlmanac(record, almanac);
    almanac.valid = false;
    if (const std::optional<double> time = parse(record)) almanac.transmit_time = *time;
    const std::optional<std::uint16_t> satellite = text_.line(1).field(0).GetUShort();
    const std::optional<std::uint16_t> week = text_.line(1).field(1).GetUShort();
    SubframeWords words{};
    // A missing third line comes back empty and fails the count in read_words.
    if (!satellite || !week || !read_words(text_.line(2), words)) return std::nullopt;
    return decode_almanac(*satellite, *week, words, almanac);
}

bool CDecodeVVarGpsData::DecodeIonoUtc(std::string_view record, CIonoUtcData& page) {
    if (is_fixed_column(record)) return CDecodeVarnelGpsData::DecodeIonoUtc(record, page);
    const std::optional<double> time = parse(record);
    SubframeWords words{};
    // Here the time is required, as decode_dated_page is given it.
    if (!time || !read_words(text_.line(1), words)) return false;
    decode_dated_page(*time, words, page);
    return true;
}

bool CDecodeVVarGpsData::DecodeSite(std::string_view record, CSiteRecord& site) {
    if (is_fixed_column(record)) return CDecodeVarnelGpsData::DecodeSite(record, site);
    const std::optional<double> time = parse(record);
    if (!time) return false;
    site.time = *time;
    // Only the time is taken from the record; the name, description and value stay as they were.
    site.code = kSiteMark;
    return true;
}

}  // namespace converter
