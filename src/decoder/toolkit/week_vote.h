#pragma once

#include <map>
#include <optional>

namespace decoder {

/// The week of a recording whose epochs name none, by what most of its ephemerides say. Each ephemeris, held against
/// the epochs around it, tells which week their times count from; all of a recording's tell the same week, however
/// long it lasts, while a damaged one may tell any. So one record, or a few, cannot move the recording.
class WeekVote {
public:
    void add(int week);

    /// The week told most often; of two told as often, the one that got there first. Nothing without a vote.
    std::optional<int> agreed() const { return agreed_; }

    /// Whether a record that tells `week` stands apart from the recording.
    bool stands_apart(int week) const { return agreed_ != week; }

private:
    std::map<int, int> votes_;  ///< by week
    std::optional<int> agreed_;
};

}  // namespace decoder
