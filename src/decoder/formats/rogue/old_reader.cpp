#include "decoder/formats/rogue/old_reader.h"

#include <algorithm>

#include "decoder/gps/constants.h"
#include "decoder/gps/subframe.h"
#include "io/narrow.h"
#include "io/text.h"
#include "io/text_reader.h"

namespace decoder::rogue {
namespace {

constexpr std::size_t kMaxLine = 254;
constexpr int kHeaderLines = 19;
constexpr std::string_view kObservationTag = "PCD";
constexpr std::string_view kEphemerisTag = "EPH";
/// Of the C/A, P1 and P2 codes, in chips a second.
constexpr std::array kChipRates{1023000.0, 10230000.0, 10230000.0};

/// The first six fields of a line; empty where the line has ended.
using Fields = std::array<std::string_view, 6>;

Fields split(std::string_view line) {
    Fields fields;
    for (std::string_view& field : fields) {
        line = io::columns(line, line.find_first_not_of(' '));
        field = line.substr(0, line.find(' '));
        line.remove_prefix(field.size());
    }
    return fields;
}

/// The next line of a block. It has no fields when it was cut short with the file, or when it is the start of the
/// next block, which is then left to be read.
Fields block_line(Input& input) {
    const std::int64_t start = input.position();
    const std::string_view line = input.read_line(kMaxLine).value_or("");
    if (line == kObservationTag || line == kEphemerisTag) {
        input.seek(start);
        return {};
    }
    return input.line_was_ended() ? split(line) : Fields{};
}

double height_in_metres(std::string_view text) {
    const Fields fields = split(text);
    const double value = io::to_double(fields[0]);
    if (fields[1] == "DM") return value / 10;
    if (fields[1] == "CM") return value / 100;
    return fields[1] == "MM" ? value / 1000 : value;
}

std::optional<OldRecord> read_observation(Input& input) {
    Observation observation;
    const Fields time = block_line(input);
    if (time[1].empty()) return std::nullopt;
    observation.time = {unroll_week(io::to_int(time[0])), io::to_double(time[1])};
    observation.slot.satellite = io::saturate<std::uint8_t>(io::to_int(block_line(input)[1]));

    for (std::size_t i = 0; i < kChipRates.size(); ++i) {
        const Fields signal = block_line(input);
        if (signal[5].empty()) return std::nullopt;
        observation.slot.code[i] = io::to_double(signal[1]) / kChipRates[i] * kSpeedOfLight;
        observation.slot.carrier[i] = -io::to_double(signal[5]);
    }
    return observation;
}

/// Six words of four bytes, each without its leading zeros.
std::optional<Subframe> parse_subframe(const Fields& words) {
    constexpr std::size_t kDigits = 8;
    std::string digits;
    for (const std::string_view word : words) {
        if (word.empty() || word.size() > kDigits) return std::nullopt;
        digits.append(kDigits - word.size(), '0').append(word);
    }
    return subframe_from_hex(digits);
}

std::optional<OldRecord> read_ephemeris(Input& input) {
    // The week and the time of the record, of its sending or at its toe: either tells the week of toe.
    const Fields time = block_line(input);
    const GpsEpoch stated{unroll_week(io::to_int(time[0])), io::to_double(time[1])};
    const int satellite = io::to_int(block_line(input)[0]);
    const std::optional<Subframe> first = parse_subframe(block_line(input));
    const std::optional<Subframe> second = parse_subframe(block_line(input));
    const std::optional<Subframe> third = parse_subframe(block_line(input));
    if (!obs::is_satellite(satellite) || !first || !second || !third) return std::nullopt;
    return decode_subframes(satellite, *first, *second, *third, stated);
}

}  // namespace

void read_old_header(Input& input, obs::OBSERVATION_HEADER& header) {
    for (int number = 1; number <= kHeaderLines; ++number) {
        const std::optional<std::string_view> line = input.read_line(kMaxLine);
        if (!line) return;
        switch (number) {
            case 3: header.receiver_type = io::columns(*line, 12); break;
            case 5: header.receiver_version = io::columns(*line, 2); break;
            case 7: header.point_code = io::columns(*line, 14); break;
            case 8: header.hen[0] = io::to_float(height_in_metres(io::columns(*line, 20))); break;
            case 15:
            case 16:
            case 17: header.position[number - 15] = io::to_double(io::columns(*line, 6, 16)); break;
            default: break;
        }
    }
}

std::optional<OldRecord> read_old_record(Input& input) {
    while (input.more()) {
        const std::string_view tag = input.read_line(kMaxLine).value_or("");
        std::optional<OldRecord> record;
        if (tag == kObservationTag) {
            record = read_observation(input);
        } else if (tag == kEphemerisTag) {
            record = read_ephemeris(input);
        }
        if (record) return record;
    }
    return std::nullopt;
}

}  // namespace decoder::rogue
