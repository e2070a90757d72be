/*
 * Turns the text of one record into a typed value, reading the fields in the order in which they
 * stand. The parsers start behind the two-character record name and leave the scanner where the
 * search for the next record goes on. They check in.ok() after a run of reads rather than after
 * each one, so a failed read has to keep it false from then on. Hexadecimal records pass through
 * the subframe decoder, while labelled ones fill their result field by field.
 */
#include "decoder/formats/varnel/text_records.h"

#include "decoder/gps/constants.h"
#include "decoder/gps/subframe.h"
#include "io/narrow.h"
#include "obs/records.h"

namespace decoder::varnel {
namespace {

constexpr std::size_t kPointNumberLength = 8;
constexpr std::size_t kMaxPointCode = 13;
constexpr double kDegreesPerSemicircle = 180;

// The status bits of a satellite line.
constexpr std::int64_t kUnusableBit = 0x1;
constexpr std::int64_t kLostLockBits = 0x6;

// The argument is evaluated before the body asks in.ok(), so a read written inside the call is
// covered by the check too.
template <class Value>
std::optional<Value> if_matched(const TextScanner& in, Value value) {
    return in.ok() ? std::optional<Value>(std::move(value)) : std::nullopt;
}

// For fields that are not kept: they must still be consumed, or the later reads would take the
// wrong columns.
void skip_numbers(TextScanner& in, int count) {
    for (int i = 0; i < count; ++i) in.number();
}

/// The week of a record's first line, whose time is passed over.
int read_week(TextScanner& in) {
    const int week = unroll_week(in.small_number());
    in.number();
    return week;
}

/// Degrees and minutes, as degrees.
double read_whole_minutes(TextScanner& in) {
    // Held in a variable because C++ does not fix which operand of + is read first. 47 and 30 give
    // 47.5.
    const double degrees = in.small_number();
    return degrees + in.small_number() / 60.0;
}

// Ends behind the blanks, as parse_position expects the hemisphere letter next.
double read_coordinate_deg(TextScanner& in) {
    const double whole = read_whole_minutes(in);
    const double angle = whole + in.decimal() / 3600;
    in.skip_blanks();
    return angle;
}

double read_labelled_angle_deg(TextScanner& in) {
    const double whole = read_whole_minutes(in.label());
    return whole + in.signed_number() / 3600;
}

/// A new line of eight words.
std::optional<Subframe> read_subframe(TextScanner& in) {
    in.newline();
    std::string digits;
    // The words are joined into one string of 48 digits, the form in which the subframe decoder
    // takes them.
    for (int i = 0; i < 8; ++i) digits += in.word(6);
    return in.ok() ? subframe_from_hex(digits) : std::nullopt;
}

std::optional<Measurement> read_measurement(TextScanner& in) {
    // The range counts units of 1e-10 s, within the second and then within the receiver's cycle of 0.6 s.
    constexpr std::int64_t kUnitsPerSecond = 10'000'000'000;
    constexpr std::int64_t kUnitsPerCycle = 6'000'000'000;
    Measurement m;
    in.one_of("*");
    in.one_of("0123456789ABCDEF");
    // The order of the two remainders matters, as a second is not a whole number of cycles:
    // 17'000'000'000 leaves 7'000'000'000 within the second and 1'000'000'000 within the cycle,
    // which is 0.1 s or about 29,979 km.
    m.range = static_cast<double>(in.number() % kUnitsPerSecond % kUnitsPerCycle) * 1e-10 * kSpeedOfLight;
    m.carrier = static_cast<double>(in.number()) * 0.001;
    // The count wraps around, so its upper half stands for negative values: one step below the
    // modulus becomes minus one step.
    if (m.carrier > kCarrierModulus / 2) m.carrier -= kCarrierModulus;
    m.satellite = in.small_number();
    m.signal = static_cast<std::uint8_t>(in.number());
    in.number();
    const std::int64_t status = in.number();
    m.is_unusable = (status & kUnusableBit) != 0;
    // Either of the two bits is enough. A status of 5 has bits 0x1 and 0x4 set, so the satellite
    // is both unusable and out of lock.
    m.lost_lock = (status & kLostLockBits) != 0;
    // The last line of the input may lack its line end.
    if (!in.rest().empty()) in.newline();
    return if_matched(in, m);
}

}  // namespace

// Always gives a header. A field is set only if everything up to it matched, so a damaged line
// keeps its leading fields and leaves the others empty, which the caller passes over.
FileHeader parse_file_header(TextScanner& in) {
    const auto number_as_text = [&in] { return if_matched(in, std::to_string(in.number())); };
    FileHeader header;
    header.week = if_matched(in, unroll_week(in.small_number()));
    skip_numbers(in, 1);
    in.separator();
    skip_numbers(in, 2);
    header.point_number = number_as_text();
    // Always eight characters: 1234 becomes "1234____", and a longer number loses its last digits.
    if (header.point_number) header.point_number->resize(kPointNumberLength, '_');
    skip_numbers(in, 2);
    in.separator();
    skip_numbers(in, 1);
    header.receiver_serial = number_as_text();
    skip_numbers(in, 1);
    header.point_info = number_as_text();
    in.separator();
    in.one_of(" ");
    header.point_code = if_matched(in, std::string(in.text(kMaxPointCode)));
    // What follows, an end mark or a line of four numbers, holds nothing to keep and begins no record.
    return header;
}

std::optional<double> parse_antenna_height(TextScanner& in) {
    skip_numbers(in, 2);
    in.separator();
    // Whole thousandths: 1543 gives 1.543.
    return if_matched(in, static_cast<double>(in.number()) / 1000);
}

std::optional<obs::Xyz> parse_position(TextScanner& in) {
    skip_numbers(in, 2);
    in.separator();
    obs::Geodetic place;
    place.latitude_deg = read_coordinate_deg(in);
    if (in.one_of("NS") == 'S') place.latitude_deg = -place.latitude_deg;
    place.longitude_deg = read_coordinate_deg(in);
    // Longitudes count eastward from 0 to 360 degrees, so 8.5 W becomes 351.5, whereas southern
    // latitudes turn negative.
    if (in.one_of("EW") == 'W') place.longitude_deg = 360 - place.longitude_deg;
    place.height_m = in.decimal();
    in.newline();
    return if_matched(in, obs::geodetic_to_xyz(place));
}

std::optional<BroadcastEphemeris> parse_hex_ephemeris(TextScanner& in) {
    constexpr double kTicksPerSecond = 10;
    const int week = unroll_week(in.small_number());
    const double received = static_cast<double>(in.number()) / kTicksPerSecond;
    in.newline();
    skip_numbers(in, 1);
    const int satellite = in.small_number();
    // Elements of a braced list are evaluated from left to right, so the three lines are read in
    // their order; arguments of an ordinary function call would not guarantee that.
    const std::array subframes = {read_subframe(in), read_subframe(in), read_subframe(in)};
    in.newline();
    const auto& [first, second, third] = subframes;
    if (!in.ok() || !first || !second || !third) return std::nullopt;

    BroadcastEphemeris ephemeris = decode_subframes(satellite, *first, *second, *third);
    // The record has the week and the time at which it was received, and its week stands: an ephemeris for second 0
    // belongs to the next one, as the week-rollover switch of subframe 1 tells, and so does one whose toe lies more
    // than half a week before the time of the record.
    const bool is_for_next_week =
        ephemeris.toc == 0 && (ephemeris.week - 1 - std::int64_t{week}) % kWeeksPerRollover == 0;
    // With a record of week 2100, a toc of 0 and a decoded week of 2101, the difference above is 0
    // and the result is 2101. The remainder makes the test hold also when the decoded week is off
    // by whole rollovers.
    const int toe_week = is_for_next_week ? week + 1 : week_of_toe({week, received}, ephemeris.toe);
    // A week past the largest that can be stored falls back to the one in the record.
    ephemeris.week = toe_week <= obs::kMaxWeek ? toe_week : week;
    return ephemeris;
}

// The statements follow the layout of the record and the text of the labels is not looked at. A
// bare value() passes over a field that is not kept; removing or moving one would shift all fields
// after it.
std::optional<BroadcastEphemeris> parse_labelled_ephemeris(TextScanner& in) {
    const auto value = [&in] { return in.label().signed_number(); };
    // A number outside the 32-bit range is clamped to its nearest limit instead of overflowing in
    // the conversion.
    const auto integer = [&] { return io::saturate<std::int32_t>(value()); };
    const auto from_degrees = [&] { return obs::deg_to_rad(value()); };
    const auto angle = [&in] { return obs::deg_to_rad(read_labelled_angle_deg(in)); };
    BroadcastEphemeris e;
    e.week = read_week(in);
    value();
    e.prn = integer();
    e.iodc = integer();
    e.af0 = value() * 1e-6;
    e.af1 = value() * 1e-9;
    e.af2 = value() * 1e-9;
    e.toc = value();
    e.iode = integer();
    e.a = value();
    e.omega = angle();
    e.m0 = angle();
    e.i0 = angle();
    e.idot = value();
    e.omega0 = angle();
    e.omega_dot = from_degrees();
    e.e = value();
    e.toe = value();
    value();
    e.delta_n = from_degrees();
    e.crc = value();
    e.crs = value();
    e.cuc = from_degrees();
    e.cus = from_degrees();
    e.cic = from_degrees();
    e.cis = from_degrees();
    e.l2_codes = integer();
    value();
    e.health = integer();
    value();
    e.ura = integer();
    e.tgd = value();
    // Demands the line end, so a record cut off within its last number is refused.
    in.newline();
    return if_matched(in, e);
}

std::optional<AlmanacEntry> parse_hex_almanac(TextScanner& in) {
    skip_numbers(in, 2);
    in.newline();
    skip_numbers(in, 1);
    const int week = unroll_week(in.small_number());
    const std::optional<Subframe> page = read_subframe(in);
    in.newline();
    std::optional<AlmanacEntry> entry = in.ok() && page ? decode_almanac_page(*page) : std::nullopt;
    // The page decoder knows nothing of the record's own week, which is therefore set afterwards.
    if (entry) entry->week = week;
    return entry;
}

std::optional<AlmanacEntry> parse_labelled_almanac(TextScanner& in) {
    const auto value = [&in] { return in.label().signed_number(); };
    // Almanac angles are kept in semicircles, not in radians as in the labelled ephemeris: 90
    // degrees give 0.5.
    const auto angle = [&in] { return read_labelled_angle_deg(in) / kDegreesPerSemicircle; };
    AlmanacEntry entry;
    entry.week = read_week(in);
    entry.prn = in.label().small_number();
    entry.sqrt_a = value();
    entry.omega = angle();
    entry.m0 = angle();
    entry.incl = angle();
    entry.omega0 = angle();
    entry.omega_dot = value() / kDegreesPerSemicircle;
    entry.e = value();
    entry.af0 = value();
    entry.af1 = value();
    entry.toa = value();
    value();
    entry.health = in.label().small_number();
    return if_matched(in, entry);
}

std::optional<MeasurementEpoch> parse_epoch(TextScanner& in) {
    MeasurementEpoch epoch;
    epoch.time.week = unroll_week(in.small_number());
    epoch.time.seconds = static_cast<double>(in.number()) / 10;
    in.newline();
    if (!in.ok()) return std::nullopt;

    // Bounds the epoch to what an observation record can hold; further lines stay unread.
    while (std::ssize(epoch.measurements) < obs::kMaxCapacity) {
        // On trial, since "*A" and "*E" begin the labelled records as well as the lines of two channels.
        TextScanner line = in;
        const std::optional<Measurement> measurement = read_measurement(line);
        // The scanner `in` still stands behind the last line that matched, so a labelled record
        // that follows is found whole. An epoch without any matching line is returned empty.
        if (!measurement) break;
        epoch.measurements.push_back(*measurement);
        in = line;
    }
    return epoch;
}

}  // namespace decoder::varnel
