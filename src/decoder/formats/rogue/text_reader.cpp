/*
 * Turns the lines of a text recording into records, one for each call of next(). A block's first
 * line selects its reader, and the readers fetch their lines through line(), which clears whole_
 * when one is missing or cut off. Only a block that parsed and stayed whole is given out;
 * otherwise the input goes back and the search resumes. After an observation, epoch_ keeps its
 * time and set, so that the next call first tries to read another satellite of the same block.
 */
#include "decoder/formats/rogue/text_reader.h"

#include <algorithm>
#include <utility>

#include "decoder/gps/constants.h"
#include "decoder/gps/single_point.h"
#include "decoder/gps/subframe.h"
#include "io/narrow.h"
#include "io/text.h"
#include "io/text_reader.h"
#include "platform/format.h"

namespace decoder::rogue {
namespace {

constexpr std::size_t kMaxLine = 109;
/// Two of these at the start of a line end the data of a recording.
constexpr char kEndOfMark = '\x1A';
constexpr std::string_view kEndOfData = "\x1A\x1A";

// The bits of an observation's flag word.
constexpr std::int64_t kPhaseUnusable = 0x70001;
constexpr std::int64_t kLockLost = 0x7C20;

constexpr std::array kWavelengths{kL1Wavelength, kL2Wavelength};

std::uint8_t flag_byte(std::int64_t word) {
    // Unusable phase outranks lost lock: 0x20 gives loss of lock, but 0x21 gives no phase.
    if ((word & kPhaseUnusable) != 0) return obs::kNoPhase;
    return (word & kLockLost) != 0 ? obs::kLossOfLock : 0;
}

bool parse_triple(std::string_view line, obs::Xyz& values) {
    io::TextReader in(line);
    for (double& value : values) value = in.real();
    return in.ok();
}

bool parse_number(std::string_view line, double& value) {
    io::TextReader in(line);
    value = in.real();
    return in.ok();
}

std::optional<GpsEpoch> parse_time(std::string_view line) {
    io::TextReader in(line);
    // The braces fix the order of the two reads, week before seconds. Arguments in parentheses
    // could be evaluated either way round.
    const GpsEpoch time{unroll_week(in.integer()), in.real()};
    return in.ok() ? std::optional{time} : std::nullopt;
}

bool is_date(std::string_view line) {
    io::TextReader in(line);
    // Six readable numbers are enough; their ranges are not looked at.
    for (int field = 0; field < 6; ++field) in.real();
    return in.ok();
}

/// The serial number is six bytes, shown by their codes.
std::string serial_text(std::string_view line) {
    io::Bytes bytes = io::as_bytes(line);
    std::string text;
    // A short line is filled up with zeros and a long one is cut: "AB" gives 65, 66 and four
    // zeros, each three columns wide.
    for (std::size_t i = 0; i < 6; ++i) text += platform::format("%3d", i < bytes.size() ? bytes[i] : 0);
    return text;
}

}  // namespace

std::optional<Record> TextReader::next() {
    while (input_.more()) {
        std::int64_t resume = input_.position();
        whole_ = true;
        std::optional<Record> record;
        // Emptying epoch_ here ends the block unless read_satellite() sets it again. When no
        // satellite follows, the input returns to the same line, and the next round reads it as
        // the start of a block.
        if (const auto epoch = std::exchange(epoch_, std::nullopt)) {
            record = read_satellite(*epoch);
        } else {
            const std::optional<std::string_view> first_line = input_.read_line(kMaxLine);
            if (!first_line) break;
            if (first_line->starts_with(kEndOfData)) {
                // The marks end one recording, and another may follow them when files were joined: its first line
                // may stand right behind them.
                const std::size_t marks = std::min(first_line->find_first_not_of(kEndOfMark), first_line->size());
                // Goes on behind the marks, not behind the line. With two marks and then "1", the
                // next round reads "1" as a first line. A line of marks alone is passed to its
                // end.
                input_.seek(resume + static_cast<std::int64_t>(marks));
                continue;
            }
            if (first_line->starts_with('-')) {
                skip_comment();
                continue;
            }
            // A block that fails is searched again from its second line. Going back to its first
            // would find the same block forever.
            resume = input_.position();
            record = read_block(*first_line);
        }
        // A block can parse and still lack a line whose content nobody checks, so both conditions
        // are needed.
        if (record && whole_) return record;
        input_.seek(resume);
    }
    return std::nullopt;
}

std::optional<Record> TextReader::read_block(std::string_view first_line) {
    if (first_line.starts_with('D')) return read_solution();
    if (first_line.starts_with('E')) return read_ephemeris();
    // The codes below all begin with 1 or 9. Other lines, indented numbers among them, start no
    // block.
    if (!first_line.starts_with('1') && !first_line.starts_with('9')) return std::nullopt;
    switch (io::to_int(first_line)) {
        case 1: return read_header();
        case 9:
        case 11:
        case 13: return read_epoch(false);
        case 15:
        case 17:
        case 19: return read_epoch(true);
        default: return std::nullopt;
    }
}

void TextReader::skip_comment() {
    const std::int64_t start = input_.position();
    // Once one search has run to the end in vain, later lines with a minus are passed singly,
    // without reading the rest of the input again for each.
    while (comments_can_end_ && input_.more()) {
        if (input_.read_line(kMaxLine).value_or("").starts_with('.')) return;
    }
    // It was a negative number of a damaged block, and must not hide the rest of the file.
    comments_can_end_ = false;
    input_.seek(start);
}

std::string_view TextReader::line() {
    // A missing line is read as a lone dot, so a real line with only a dot also makes the block
    // incomplete.
    const std::string_view text = input_.read_line(kMaxLine).value_or(".");
    // A line without its end may have lost the last digits of a number.
    if (text == "." || !input_.line_was_ended()) whole_ = false;
    return text;
}

void TextReader::skip_lines(int count) {
    // Goes through line(), so that a block that ends among the skipped lines is dropped too.
    for (int i = 0; i < count; ++i) line();
}

std::optional<Record> TextReader::read_header() {
    // Thirteen lines follow the code: name, antenna height, serial number, five unused, three
    // coordinates, one unused and the date.
    Site site;
    site.name = line();
    site.name_is_point_code = true;
    if (!parse_number(line(), site.antenna_height)) return std::nullopt;
    site.receiver_serial = serial_text(line());
    skip_lines(5);
    for (double& coordinate : site.position) {
        if (!parse_number(line(), coordinate)) return std::nullopt;
    }
    skip_lines(1);
    // Any thirteen lines of observations begin with numbers too, but hold neither a date nor a position there.
    if (!is_date(line()) && !DecoderTools::position_plausible(site.position)) return std::nullopt;
    return site;
}

std::optional<Record> TextReader::read_epoch(bool second_set) {
    const std::optional<GpsEpoch> time = parse_time(line());
    // The last second of the week may be given as the full week's length, so the upper end is
    // included.
    if (!time || time->seconds < 0 || time->seconds > obs::kSecondsPerWeek) return std::nullopt;
    // Reads the first satellite only. The others come from later calls of next(), by way of
    // epoch_.
    return read_satellite({*time, {}, second_set});
}

std::optional<Record> TextReader::read_satellite(Observation observation) {
    io::TextReader status(line());
    // Fields without use are still read, to reach those behind them.
    status.integer();
    const int satellite = status.integer();
    const std::uint8_t flags = flag_byte(status.long_integer());
    status.integer();
    if (!status.ok()) return std::nullopt;

    obs::ObsSlot& slot = observation.slot;
    slot.satellite = io::saturate<std::uint8_t>(satellite);
    for (std::size_t i = 0; i < kWavelengths.size(); ++i) {
        io::TextReader in(line());
        // The file counts in tenths: 450 becomes 45.
        slot.snr[i] = io::saturate<std::uint8_t>(in.integer() / 10.0);
        slot.code[i] = in.real();
        in.real();
        // Range to cycles: at the L1 wavelength of about 0.1903 m, 19.03 m are 100 cycles.
        slot.carrier[i] = in.real() / kWavelengths[i];
        slot.flags[i] = flags;
        if (!in.ok()) return std::nullopt;
    }
    // A cut-off satellite must not promise another one, so the search goes back to looking for a
    // block.
    if (whole_) epoch_ = observation;
    return observation;
}

std::optional<Record> TextReader::read_solution() {
    Solution solution;
    const std::optional<GpsEpoch> time = parse_time(line());
    // The order of the tests is the order of the lines: position first, then deviation.
    if (!time || !parse_triple(line(), solution.position) || !parse_triple(line(), solution.deviation)) {
        return std::nullopt;
    }
    solution.seconds = time->seconds;
    // Their content is not used, but the solution is dropped if one is missing.
    skip_lines(5);
    return solution;
}

std::optional<Record> TextReader::read_ephemeris() {
    const std::optional<GpsEpoch> time = parse_time(line());
    const int satellite = io::to_int(line());
    const std::optional<Subframe> first = subframe_from_hex(line());
    const std::optional<Subframe> second = subframe_from_hex(line());
    const std::optional<Subframe> third = subframe_from_hex(line());
    // The orbit and clock are spread over three subframes, so one that cannot be read spoils the
    // whole.
    if (!time || !first || !second || !third) return std::nullopt;
    return Ephemeris{decode_subframes(satellite, *first, *second, *third, *time)};
}

}  // namespace decoder::rogue
