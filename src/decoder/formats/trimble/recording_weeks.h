#pragma once

#include <map>
#include <optional>
#include <utility>

/// The week of a recording, from all the records that name one.
namespace decoder::trimble {

/// Week records are written when the receiver starts, while ephemerides run on with the recording and the companion
/// file holds those of its end. So the first epoch's week is the earliest of the weeks that the records agree on.
/// They agree on the most common week, on those that join it week by week and on any that two records name, as after
/// a pause of weeks; a week that one record alone names apart from them is that of a damaged record, and counts for
/// nothing.
class RecordingWeeks {
public:
    enum class Source { kWeekRecord, kEphemeris };

    /// Full weeks only; others are no week.
    void add(int week, Source source);

    /// The earliest agreed week that a week record gives, else the earliest that at least two records give, else the
    /// most common one. Nothing when no record named a week.
    std::optional<int> first_week() const;

    /// Whether a record of `week` is one of those that agree; every one is while no record has named a week.
    bool agrees(int week) const;

private:
    struct Count {
        int records = 0;
        bool has_week_record = false;
    };

    // These two only while some record named a week.
    int most_common() const;
    /// The first and the last week that join the most common one.
    std::pair<int, int> agreed() const;

    std::map<int, Count> weeks_;
};

}  // namespace decoder::trimble
