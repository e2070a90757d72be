#include "decoder/formats/trimble/recording_weeks.h"

#include <algorithm>

#include "obs/header.h"

namespace decoder::trimble {

void RecordingWeeks::add(int week, Source source) {
    if (week <= 0 || week > obs::kMaxWeek) return;
    Count& count = weeks_[week];
    ++count.records;
    count.has_week_record = count.has_week_record || source == Source::kWeekRecord;
}

int RecordingWeeks::most_common() const {
    // Of two weeks that are as common, the earlier.
    return std::max_element(weeks_.begin(), weeks_.end(),
                            [](const auto& a, const auto& b) { return a.second.records < b.second.records; })
        ->first;
}

std::pair<int, int> RecordingWeeks::agreed() const {
    int first = most_common();
    int last = first;
    while (weeks_.contains(first - 1)) --first;
    while (weeks_.contains(last + 1)) ++last;
    return {first, last};
}

std::optional<int> RecordingWeeks::first_week() const {
    if (weeks_.empty()) return std::nullopt;
    // Ephemerides that the receiver still held from an earlier week lie before the first week that it records.
    for (const auto& [week, count] : weeks_) {
        if (count.has_week_record && agrees(week)) return week;
    }
    for (const auto& [week, count] : weeks_) {
        if (count.records > 1 && agrees(week)) return week;
    }
    return most_common();
}

bool RecordingWeeks::agrees(int week) const {
    if (weeks_.empty()) return true;
    const auto [first, last] = agreed();
    if (week >= first && week <= last) return true;
    // After a pause of weeks the records of the recording's end name a week that does not join those before.
    const auto found = weeks_.find(week);
    return found != weeks_.end() && found->second.records > 1;
}

}  // namespace decoder::trimble
