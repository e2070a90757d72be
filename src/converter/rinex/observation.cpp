/*
 * Writes the header, epochs and events of a RINEX 2 observation file as text. The header lists the
 * observation types, and each epoch lists its satellites and then their values in the order of
 * those types, so both sides walk the same table. Events are epoch-like lines that announce how
 * many header lines follow them. Nothing is kept between calls: the texts come from the structures
 * and arguments alone.
 */
#include "converter/rinex/observation.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <vector>

#include "converter/rinex/formatters.h"
#include "platform/format.h"

namespace converter {
namespace {

struct RinexType {
    Observable observable;
    std::string_view name;
};

// This order sets both the list in the header and the columns of the values. A reader pairs the
// two by position alone, so both must go on using this one table.
constexpr std::array<RinexType, 7> kTypes{
    {{kC1, "C1"}, {kL1, "L1"}, {kD1, "D1"}, {kP1, "P1"}, {kP2, "P2"}, {kL2, "L2"}, {kD2, "D2"}}};

constexpr std::size_t kSatellitesPerLine = 12;
constexpr std::size_t kValuesPerLine = 5;
constexpr int kValueWidth = 16;
// The header prints the interval with one decimal, where 0.04 would read 0.0. Shorter intervals
// leave the line out.
constexpr double kMinInterval = 0.1;  // s

// RINEX epoch flags. With these the count in the line is that of the header lines that follow, not
// of satellites.
enum EventFlag : int { kStartMoving = 2, kNewSite = 3, kHeaderFollows = 4 };

struct TextField {
    std::string_view text;
    int width;
};

/// Left out only when every text is empty; a text of blanks is written. Each text is cut to its field, for RINEX
/// readers look for the label in column 61.
std::string text_line(std::initializer_list<TextField> fields, std::string_view label) {
    std::string content;
    bool empty = true;
    for (const TextField& field : fields) {
        // FormatText only pads, so the cut happens here. A text shorter than its width is no
        // problem, as substr stops at the end.
        content += FormatText(field.width, field.text.substr(0, static_cast<std::size_t>(field.width)));
        empty = empty && field.text.empty();
    }
    return empty ? "" : FormatHeaderLine(content, label);
}

std::string vector_line(const std::array<double, 3>& v, std::string_view label) {
    return FormatHeaderLine(FormatFixed(14, 4, v[0]) + FormatFixed(14, 4, v[1]) + FormatFixed(14, 4, v[2]), label);
}

std::string position_line(const obs::Xyz& position) {
    return vector_line(position, "APPROX POSITION XYZ");
}

std::string antenna_line(const std::array<double, 3>& hen) {
    return vector_line(hen, "ANTENNA: DELTA H/E/N");
}

// Unlike text_line this writes a line even for an empty name, so the number of lines that an event
// announces holds.
std::string marker_line(std::string_view name) {
    return FormatHeaderLine(name, "MARKER NAME");
}

std::string types_line(int count, ObsMask mask) {
    std::string content = FormatInt(6, count);
    for (const RinexType& type : kTypes) {
        if (has_all(mask, mask_of(type.observable))) content += FormatText(4).append(type.name);
    }
    return FormatHeaderLine(content, "# / TYPES OF OBSERV");
}

std::string time_line(double time, std::string_view label) {
    const obs::DateTime t = obs::gps_time_to_date(time, 0, 6);
    return FormatHeaderLine(
        platform::format("%6d%6d%6d%6d%6d%12.6f      GPS", t.year, t.month, t.day, t.hour, t.minute, t.second), label);
}

/// The first 32 columns of an epoch or an event.
std::string record_head(std::optional<double> time, int flag, int count) {
    // Without a time, 26 blanks take the place of the date's 15 columns and the 11 of the seconds.
    // The flag and the count then end at column 32 either way.
    return (time ? FormatEpoch(*time, 11, 7) : FormatText(26)) + FormatInt(3, flag) + FormatInt(3, count);
}

std::string event_line(std::optional<double> time, EventFlag flag, int count) {
    return FormatText(80, record_head(time, flag, count)).append(kLineEnd);
}

/// The items from `first` on that fit one line.
std::string joined(const std::vector<std::string>& items, std::size_t first, std::size_t per_line) {
    std::string text;
    for (std::size_t i = first; i < std::min(first + per_line, items.size()); ++i) text += items[i];
    return text;
}

// RINEX reads a blank indicator as it reads 0.
std::string digit_or_blank(int digit) {
    return digit != 0 ? FormatInt(1, digit) : " ";
}

std::string observation_lines(const CRinexSatObs& sat, ObsMask types) {
    std::vector<std::string> values;
    for (const RinexType& type : kTypes) {
        const Observable k = type.observable;
        if (!has_all(types, mask_of(k))) continue;
        // A type that the file has but this satellite lacks still takes its 14 + 1 + 1 = 16
        // columns; otherwise the values behind it would be read as the wrong type.
        values.push_back(has_all(sat.mask, mask_of(k))
                             ? FormatFixed(14, 3, sat.obs[k]) + digit_or_blank(sat.lli[k]) + digit_or_blank(sat.ssi[k])
                             : FormatText(kValueWidth));
    }
    std::string text;
    for (std::size_t first = 0; first < values.size(); first += kValuesPerLine) {
        // Five values of 16 columns fill 80. With all seven types a satellite takes two lines, the
        // second with two values and 48 blanks.
        text += FormatText(80, joined(values, first, kValuesPerLine)).append(kLineEnd);
    }
    return text;
}

}  // namespace

CRinexObsHeader::CRinexObsHeader() {
    file_type = 'O';
    file_type_text = "BSERVATION DATA";
}

void CRinexObsHeader::FillFrom(const CRinexObsHeaderSettings& settings) {
    // Assigns the settings part only; file type, program and date of the common header stay as
    // they are.
    static_cast<CRinexObsHeaderSettings&>(*this) = settings;
    type_count = std::popcount(static_cast<unsigned>(obs_mask & kDualFrequency));
}

std::string CRinexObsHeader::Text() const {
    std::string text = FirstLines();
    text += text_line({{marker_name, 60}}, "MARKER NAME");
    text += text_line({{marker_number, 20}}, "MARKER NUMBER");
    text += text_line({{observer, 20}, {agency, 40}}, "OBSERVER / AGENCY");
    text += text_line({{receiver_number, 20}, {receiver_type, 20}, {receiver_version, 20}}, "REC # / TYPE / VERS");
    text += text_line({{antenna_number, 20}, {antenna_type, 20}}, "ANT # / TYPE");
    text += position_line(approx_xyz) + antenna_line(antenna_hen);
    text += FormatHeaderLine(FormatInt(6, wavelength_factors[0]) + FormatInt(6, wavelength_factors[1]),
                             "WAVELENGTH FACT L1/2");
    text += types_line(type_count, obs_mask);
    if (interval >= kMinInterval) text += FormatHeaderLine(FormatFixed(8, 1, interval), "INTERVAL");
    text += time_line(first_epoch, "TIME OF FIRST OBS") + time_line(last_epoch, "TIME OF LAST OBS");
    return text + EndOfHeaderLine();
}

std::string CRinexEpoch::Text() const {
    std::vector<std::string> names;
    std::string observations;
    for (int i = 0; i < kSatellites; ++i) {
        if (!sats[i].has_l1) continue;
        // Names and observation lines grow in the same pass, since the lines carry no satellite
        // number and are matched to the names by order.
        names.push_back("G" + FormatInt(2, i + 1));
        observations += observation_lines(sats[i], obs_mask);
    }

    const std::string head = record_head(time, restart ? 1 : 0, static_cast<int>(names.size()));
    // 32 columns of head and 12 names of 3 columns make 68. Fewer names are padded to that, so the
    // clock offset always begins in column 69.
    std::string text = FormatText(68, head + joined(names, 0, kSatellitesPerLine));
    text += FormatFixed(12, 9, clock_offset).append(kLineEnd);
    // Fourteen satellites put 12 names in the epoch line and 2 in a continuation line, below the
    // first names.
    for (std::size_t first = kSatellitesPerLine; first < names.size(); first += kSatellitesPerLine) {
        text += FormatText(80, FormatText(32) + joined(names, first, kSatellitesPerLine)).append(kLineEnd);
    }
    return text + observations;
}

std::string CRinexEventWriter::AntennaHeight(double height) {
    // The count given to event_line must equal the number of header lines appended: one here, two
    // where a position follows the name.
    return event_line(std::nullopt, kHeaderFollows, 1) + antenna_line({height, 0, 0});
}

std::string CRinexEventWriter::SiteName(std::string_view name, std::optional<double> time) {
    return event_line(time, kHeaderFollows, 1) + marker_line(name);
}

std::string CRinexEventWriter::NewSiteOccupation(double time, std::string_view name, const obs::Xyz& position) {
    return event_line(time, kNewSite, 2) + marker_line(name) + position_line(position);
}

std::string CRinexEventWriter::StartMoving(double time, std::string_view name, const obs::Xyz& position) {
    return event_line(time, kStartMoving, 2) + marker_line(name) + position_line(position);
}

}  // namespace converter
