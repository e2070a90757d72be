/*
 * Parses comma-separated log lines through a Fields cursor that the caller creates and the parsers
 * advance. Fields are taken strictly in line order, so the skips matter as much as the reads: one
 * too few shifts all that follow. A field that is no number reads as 0, so the parsers test the
 * number of fields left, a status or a subframe where a missing value must not pass for a real
 * one. Raw subframes go from hexadecimal text to the shared GPS decoders.
 */
#include "decoder/formats/novatel/ascii_logs.h"

#include <algorithm>

#include "decoder/gps/constants.h"
#include "decoder/gps/subframe.h"
#include "decoder/toolkit/block_fields.h"
#include "io/text.h"
#include "io/text_reader.h"

namespace decoder::novatel {
namespace {

/// The receiver has no more channels, so a larger count is damaged.
constexpr int kMostObservations = 12;
/// From the satellite to the signal strength. Lock time and tracking status follow, and perhaps a twelfth field.
constexpr std::size_t kUsedFields = 9;
// Nine fields are read or skipped up to the signal strength, so two remain to be skipped, or three
// if there is a twelfth.
constexpr std::size_t kObservationFields = 11;

GpsEpoch read_time(Fields& fields) {
    const int week = fields.integer();
    return {week, fields.real()};
}

std::optional<Subframe> read_subframe(std::string_view field) {
    // The lead is counted in bytes, and a byte takes two hexadecimal digits.
    return subframe_from_hex(io::columns(field, 2 * kSubframeLead));
}

std::optional<Subframe> read_subframe(Fields& fields) {
    return read_subframe(fields.next());
}

/// The second of the week that the hand-over word of a subframe in hexadecimal gives.
std::optional<double> read_handover_time(std::string_view field) {
    constexpr std::size_t kHandoverWord = 6;  // hexadecimal digits from the start
    constexpr std::size_t kWordDigits = 6;
    // Digits 6 to 11 are bytes 3 to 5 of the subframe text, read two digits at a time into the
    // three bytes of the word.
    io::TextReader in(io::columns(field, kHandoverWord, kWordDigits));
    std::array<std::uint8_t, kWordDigits / 2> word{};
    for (std::uint8_t& byte : word) byte = static_cast<std::uint8_t>(in.hex(2));
    return in.ok() ? handover_time(word) : std::nullopt;
}

}  // namespace

// The initializer of remaining_ counts the commas in rest_, so rest_ must stay declared first.
// Without an asterisk the whole line is kept, and an empty line counts as one empty field.
Fields::Fields(std::string_view line)
    : rest_(line.substr(0, line.find('*'))),
      remaining_(1 + static_cast<std::size_t>(std::count(rest_.begin(), rest_.end(), ','))) {}

std::string_view Fields::next() {
    const std::string_view field = rest_.substr(0, rest_.find(','));
    // The extra column steps over the comma.
    rest_ = io::columns(rest_, field.size() + 1);
    // The count stops at 0, as an unsigned value would otherwise wrap to a huge one and pass the
    // parsers' length tests.
    if (remaining_ > 0) --remaining_;
    return field;
}

void Fields::skip(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) next();
}

int Fields::integer() {
    return io::to_int(next());
}

double Fields::real() {
    return io::to_double(next());
}

std::optional<GpsEpoch> parse_range(Fields& fields, obs::ObsRecord& epoch) {
    const GpsEpoch time = read_time(fields);
    const int count = fields.integer();
    // The sixth character of the status field must be 0 for the epoch to be used.
    if (io::column(fields.next(), 5) != '0' || count < 0 || count > kMostObservations) return std::nullopt;

    // For 8 satellites, 96 fields left exceed 89 and show a twelfth field, while 88 do not. The 1
    // allows for a spare field at the end of the line. With one satellite, twelve fields are not
    // recognised as such, but nothing follows them that could be misread.
    const bool has_twelfth = fields.remaining() > kObservationFields * static_cast<std::size_t>(count) + 1;
    for (int i = 0; i < count; ++i) {
        RangeObservation o;
        o.satellite = fields.integer();
        o.code_m = fields.real();
        fields.skip(1);  // its standard deviation
        o.phase_cycles = fields.real();
        fields.skip(1);  // its standard deviation
        o.doppler_hz = fields.real();
        fields.skip(2);
        io::TextReader signal(fields.next());
        o.carrier_to_noise = signal.real();
        // Skipped before the signal test, so that an observation left out still leaves the cursor
        // at the next satellite.
        fields.skip(kObservationFields - kUsedFields + (has_twelfth ? 1 : 0));
        if (signal.ok()) add_observation(o, epoch);
    }
    return time;
}

std::optional<PositionLog> parse_position(Fields& fields) {
    // Week, seconds, latitude, longitude, height and undulation.
    if (fields.remaining() < 6) return std::nullopt;
    const GpsEpoch time = read_time(fields);
    if (time.week == 0) return std::nullopt;
    obs::Geodetic place;
    place.latitude_deg = fields.real();
    place.longitude_deg = fields.real();
    place.height_m = fields.real();
    // The undulation raises the height from the geoid to the ellipsoid, which the conversion to
    // Cartesian coordinates needs.
    place.height_m += fields.real();  // undulation
    return PositionLog{time, obs::geodetic_to_xyz(place)};
}

std::optional<double> parse_clock(Fields& fields) {
    fields.skip(2);  // week and seconds
    // Tests for a field first, since real() could not tell a missing offset from a true 0.
    return fields.remaining() > 0 ? std::optional{fields.real()} : std::nullopt;
}

std::optional<BroadcastEphemeris> parse_raw_ephemeris(Fields& fields) {
    const int prn = fields.integer();
    // Kept as text because it is used twice, for the subframe and for the hand-over time.
    const std::string_view first_field = fields.next();
    const auto first = read_subframe(first_field);
    const auto second = read_subframe(fields);
    const auto third = read_subframe(fields);
    if (!is_prn(prn) || !first || !second || !third) return std::nullopt;
    const std::optional<double> sent = read_handover_time(first_field);
    // A first subframe without a readable time still gives an ephemeris, only without the moment
    // of sending.
    if (!sent) return decode_subframes(prn, *first, *second, *third);
    return decode_subframes(prn, *first, *second, *third, {sending_week(*first), *sent});
}

std::optional<AlmanacEntry> parse_raw_almanac(Fields& fields) {
    fields.skip(2);  // the channel, and the satellite that sent the page
    const auto page = read_subframe(fields);
    return page ? decode_almanac_page(*page) : std::nullopt;
}

std::optional<AlmanacEntry> parse_almanac(Fields& fields) {
    // Counts the fields taken below: the satellite, nine terms, the mean motion, two orbit terms,
    // two health fields and the final health.
    if (fields.remaining() < 16) return std::nullopt;
    AlmanacEntry entry;
    entry.prn = fields.integer();
    // The order of the pointers is the order of the fields on the line, so it must not be
    // rearranged.
    for (double* term : {&entry.e, &entry.toa, &entry.week, &entry.omega_dot, &entry.omega0, &entry.omega, &entry.m0,
                         &entry.af0, &entry.af1}) {
        *term = fields.real();
    }
    fields.skip(1);  // mean motion
    entry.sqrt_a = fields.real();
    entry.incl = fields.real();
    fields.skip(2);  // the health in subframes 4 and 5
    entry.health = fields.integer();
    return in_broadcast_units(entry);
}

}  // namespace decoder::novatel
