/*
 * Turns the lines that begin epochs and events into an EpochLine and refuses whatever does not
 * fit. Fixed columns are tried first, but an event without a time may also stand in others.
 * parse_satellites then collects the list that an epoch line announces, over several lines if need
 * be. Nothing is kept between calls, so the caller supplies the file's week and the growing list.
 */
#include "decoder/formats/rinex/epoch_line.h"

#include "decoder/formats/rinex/layout.h"
#include "io/text.h"
#include "obs/calendar.h"
#include "obs/satellites.h"

namespace decoder::rinex {
namespace {

constexpr std::size_t kTimeWidth = 26;
constexpr std::size_t kFlagColumn = 28;
/// A line that is blank this far has no time.
constexpr std::size_t kBlankTimeWidth = 14;
/// The last that two digits name alone.
constexpr int kLastYear = 2079;

bool is_blank(std::string_view text) {
    return io::trim_left(text).empty();
}

bool within(double value, double low, double high) {
    return value >= low && value <= high;
}

/// A flag and a count with nothing else on the line, in any columns.
std::optional<EpochLine> parse_bare_event(std::string_view line) {
    io::TextReader in(line);
    EpochLine event;
    event.flag = in.integer();
    event.count = in.integer();
    if (!in.ok() || !is_blank(in.rest()) || !within(event.flag, 0, 9) || !within(event.count, 0, 999))
        return std::nullopt;
    return event;
}

// G05 gives 5, R05 gives 5 + kLastGpsSatellite, and another system such as E05 gives 0.
int satellite_number(std::string_view name) {
    const int number = io::to_int(io::columns(name, 1));
    const char system = platform::to_upper(io::column(name, 0));
    if (name.size() < 3 || number < 1) return 0;
    if (system == 'G' || system == ' ') return obs::is_glonass(number) ? 0 : number;
    return system == 'R' && obs::is_satellite(number + obs::kLastGpsSatellite) ? number + obs::kLastGpsSatellite : 0;
}

}  // namespace

// Day 15 after the origin lies in week 2. The division rounds toward zero, so it relies on
// parse_time refusing earlier days.
int DayTime::week() const {
    return (mjd - obs::kGpsOriginMjd) / 7;
}

// For day 15, week 2 gives one day plus the seconds and week 1 gives eight: the result may lie
// outside the week.
double DayTime::seconds_of(int week) const {
    return (mjd - obs::kGpsOriginMjd - 7 * week) * obs::kSecondsPerDay + seconds;
}

std::optional<DayTime> parse_time(io::TextReader& in, int file_week) {
    int year = in.integer();
    const int month = in.integer();
    const int day = in.integer();
    const int hour = in.integer();
    const int minute = in.integer();
    const double second = in.real();
    // 24 becomes 2024 and 99 becomes 1999; a year counted from 1900, such as 124, becomes 2024
    // too, and four digits stay.
    if (within(year, 0, 179)) year += year < 80 ? 2000 : 1900;
    // The first days of 2080 still belong to the last week that can be dated, and follow the end of 2079.
    if (year == 1980 && file_week != obs::kUnsetWeek && obs::gps_time_to_date(0, file_week).year >= kLastYear) {
        year = kLastYear + 1;
    }
    // Some writers let a rounded second run over into 60, or a day end at 24:00.
    if (!in.ok() || !within(year, 1980, kLastYear + 1) || !within(month, 1, 12) || !within(day, 1, 31) ||
        !within(hour, 0, 24) || !within(minute, 0, 60) || !within(second, -1, 61)) {
        return std::nullopt;
    }
    // The seconds may reach a full day or more: 23:59:60 gives 86400 on the old day, and
    // seconds_of still adds up.
    const DayTime time{obs::date_to_mjd(year, month, day), 3600.0 * hour + 60.0 * minute + second};
    // 1 to 5 January 1980 pass the ranges above but lie before the origin.
    return time.mjd >= obs::kGpsOriginMjd ? std::optional(time) : std::nullopt;
}

std::optional<EpochLine> parse_epoch_line(std::string_view line, int file_week) {
    // The decimal points of an observation line's first two values.
    if (io::column(line, 10) == '.' || io::column(line, 26) == '.') return std::nullopt;

    const char flag = io::column(line, kFlagColumn);
    io::TextReader count(io::columns(line, kFlagColumn + 1, 3));
    std::optional<EpochLine> epoch = EpochLine{std::nullopt, flag == ' ' ? kEpochOk : flag - '0', count.integer()};
    // Does not refuse the line yet, since an event without a time may stand in other columns.
    const bool in_columns = (flag == ' ' || platform::is_digit(flag)) && is_blank(io::columns(line, kTimeWidth, 2)) &&
                            epoch->count >= 0 && is_blank(count.rest());

    if (is_blank(line.substr(0, kBlankTimeWidth))) {
        if (!in_columns || !is_blank(line.substr(0, kTimeWidth))) epoch = parse_bare_event(line);
        // Without a time only flags from 2 up are accepted, so an ordinary epoch or a power
        // failure is refused.
        return epoch && epoch->flag > kPowerFailure ? epoch : std::nullopt;
    }
    io::TextReader time(line.substr(0, kTimeWidth));
    epoch->time = parse_time(time, file_week);
    return in_columns && epoch->time && is_blank(time.rest()) ? epoch : std::nullopt;
}

std::optional<int> parse_new_site_line(std::string_view line) {
    const std::optional<EpochLine> event = parse_bare_event(line);
    return event && event->flag == kNewOccupation && event->count > 0 ? std::optional(event->count) : std::nullopt;
}

void parse_satellites(std::string_view names, std::size_t count, std::vector<int>& satellites) {
    // `count` is for the whole list: with 12 to a line, 14 satellites take two calls, the second
    // adding two.
    for (std::size_t i = 0; i < kSatellitesPerLine && satellites.size() < count; ++i) {
        satellites.push_back(satellite_number(io::columns(names, 3 * i, 3)));
    }
}

}  // namespace decoder::rinex
