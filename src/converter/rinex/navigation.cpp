/*
 * Renders ionosphere and UTC terms and broadcast ephemerides as the text of a RINEX 2 navigation
 * file. Header and record work alike: FillFrom copies the decoded values in, and Text formats them
 * without changing them. A record's numbers stand in 19-column fields with a D exponent, up to
 * four to a line.
 */
#include "converter/rinex/navigation.h"

#include <initializer_list>

#include "converter/rinex/formatters.h"
#include "io/narrow.h"

namespace converter {
namespace {

std::string long_fields(std::initializer_list<double> values) {
    std::string text;
    for (const double value : values) text += FormatExpD(19, 12, value);
    return text;
}

// A three-column lead and four values make 3 + 4 * 19 = 79 columns. The first line of a record has
// a longer lead, 2 + 15 + 5 = 22 columns, and three values, which again makes 79.
std::string record_line(std::string_view lead, std::initializer_list<double> values) {
    return FormatText(80, FormatText(3, lead) + long_fields(values)).append(kLineEnd);
}

std::string ionosphere_line(const std::array<double, 4>& coefficients, std::string_view label) {
    std::string content = FormatText(2);
    for (const double value : coefficients) content += FormatExpD(12, 4, value);
    return FormatHeaderLine(content, label);
}

}  // namespace

CRinexNavHeader::CRinexNavHeader() {
    file_type = 'N';
    file_type_text = "AVIGATION DATA";
    // The base presets 'G' and " (GPS)", so both are blanked here.
    system = ' ';
    system_text.clear();
}

void CRinexNavHeader::FillFrom(const CIonoUtcData& page) {
    ion_alpha = page.alpha;
    ion_beta = page.beta;
    utc_a0 = page.a0;
    utc_a1 = page.a1;
    utc_t = io::saturate<int>(page.utc_tot);
    utc_w = page.utc_week;
    leap_seconds = static_cast<std::uint16_t>(page.leap_seconds);
}

std::string CRinexNavHeader::Text() const {
    const std::string utc = FormatText(3) + long_fields({utc_a0, utc_a1}) + FormatInt(9, utc_t) + FormatInt(9, utc_w);
    return FirstLines() + ionosphere_line(ion_alpha, "ION ALPHA") + ionosphere_line(ion_beta, "ION BETA") +
           FormatHeaderLine(utc, "DELTA-UTC: A0,A1,T,W") +
           FormatHeaderLine(FormatInt(6, leap_seconds), "LEAP SECONDS") + EndOfHeaderLine();
}

void CRinexNavRecord::FillFrom(const CSvEphemeris& ephemeris) {
    // Only the broadcast terms are shared with the source type; the satellite and the epoch lie
    // outside them and are copied one by one.
    static_cast<BroadcastTerms&>(*this) = ephemeris;
    sat_index = ephemeris.sat_index;
    epoch = ephemeris.ref_time;
}

std::string CRinexNavRecord::Text() const {
    // sat_index counts from 0, the satellite number in the file from 1.
    std::string text = record_line(FormatInt(2, sat_index + 1) + FormatEpoch(std::trunc(epoch), 5, 1), {af0, af1, af2});
    text += record_line("", {iode, crs, delta_n, m0});
    text += record_line("", {cuc, e, cus, sqrt_a});
    text += record_line("", {toe, cic, omega0, cis});
    text += record_line("", {i0, crc, omega, omega_dot});
    // Multiplying by 1.0 makes doubles of integers, which a braced list of doubles would reject as
    // narrowing.
    text += record_line("", {idot, 1.0 * l2_codes, 1.0 * week, 1.0 * l2p_flag});
    text += record_line("", {accuracy, 1.0 * health, tgd, iodc});
    return text + record_line("", {round_to_microsecond(seconds_of_week(transmit_time))});
}

}  // namespace converter
