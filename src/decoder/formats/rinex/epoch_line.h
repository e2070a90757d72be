#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "io/text_reader.h"
#include "obs/header.h"

namespace decoder::rinex {

/// A time as a whole day and the seconds into it. One double for both would not keep an epoch's seven decimals.
struct DayTime {
    int mjd = 0;
    double seconds = 0;

    int week() const;
    /// Seconds from the start of any week.
    double seconds_of(int week) const;
};

/// Year, month, day, hour, minute and second; the years 80 to 99 are of the 20th century, but 80 is 2080 in a file
/// whose week, `file_week` (obs::kUnsetWeek when none is known yet), begins in 2079. Nothing for a date that cannot be,
/// or that lies before GPS time began.
std::optional<DayTime> parse_time(io::TextReader& in, int file_week);

enum EpochFlag : int {
    kEpochOk = 0,
    kPowerFailure = 1,
    kAntennaMoves = 2,
    kNewOccupation = 3,
    kHeaderFollows = 4,
    kExternalEvent = 5,
    kCycleSlips = 6,
    kNewOccupationAlternative = 7,
};

/// The line that begins an epoch or an event.
struct EpochLine {
    std::optional<DayTime> time;  ///< an event may have none
    int flag = kEpochOk;
    int count = 0;  ///< satellites, or the lines that belong to an event

    bool lists_satellites() const { return flag == kEpochOk || flag == kPowerFailure || flag == kCycleSlips; }
};

/// Nothing for any other line, which is how the reader finds its way back after damage.
std::optional<EpochLine> parse_epoch_line(std::string_view line, int file_week);

/// The older announcement of a new site: a 3 and a count at the start of a line. Gives the count of header lines.
std::optional<int> parse_new_site_line(std::string_view line);

/// Adds the satellites of one line of the list, until there are `count`. A satellite that a ".obs" file has no number
/// for is added as 0.
void parse_satellites(std::string_view names, std::size_t count, std::vector<int>& satellites);

}  // namespace decoder::rinex
