#include "decoder/toolkit/week_jumps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "obs/calendar.h"

namespace decoder {
namespace {

/// So many satellites, at least, tell that the count has moved on.
constexpr std::size_t kFewestToMove = 2;

/// A step between epochs longer than this many of the log's intervals is a pause.
constexpr double kPausingSteps = 1.5;
/// A step back longer than this is a pause: over it the codes no longer tell one.
constexpr double kLongestRunBack = 3600;  // s

}  // namespace

void WeekJumps::hear(int prn, const GpsEpoch& toe, Tells tells) {
    if (tells == Tells::kNothing) {
        heard_others_ = true;
    } else {
        heard_.push_back({prn, toe, tells == Tells::kBySending});
    }
}

std::map<int, std::set<int>> WeekJumps::told_weeks(double time) const {
    std::map<int, std::set<int>> by_toe;
    std::map<int, std::set<int>> by_sending;
    for (const Heard& heard : heard_) {
        const double weeks_apart = std::round((heard.toe.seconds - time) / obs::kSecondsPerWeek);
        (heard.by_sending ? by_sending : by_toe)[heard.toe.week + static_cast<int>(weeks_apart)].insert(heard.prn);
    }
    // An orbit whose sending began in the week before the epoch's numbers that one.
    const auto highest = std::find_if(by_sending.rbegin(), by_sending.rend(),
                                      [](const auto& told) { return told.second.size() >= kFewestToMove; });
    if (highest == by_sending.rend()) return by_toe;
    for (const auto& [week, told] : by_sending) by_toe[highest->first].insert(told.begin(), told.end());
    return by_toe;
}

int WeekJumps::weeks_on(double time) {
    std::map<int, std::set<int>> satellites = told_weeks(time);  // by the week that they tell
    std::size_t all = 0;
    for (const auto& [week, told] : satellites) all += told.size();
    heard_.clear();
    const auto most = std::max_element(satellites.begin(), satellites.end(),
                                       [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    told_ = std::exchange(heard_others_, false) && satellites.empty();
    if (most == satellites.end()) return 0;
    const auto& [week, told] = *most;
    if (!week_) {
        week_ = week;
        told_ = true;
        return 0;
    }
    told_ = told.size() >= kFewestToMove && 2 * told.size() > all;
    if (week == *week_ || !told_) return 0;
    // The orbits after the move tell the same week as those before it, and so do the times.
    const int weeks = week - *week_;
    move_on(weeks);
    return weeks;
}

void WeekJumps::move_on(int weeks) {
    if (last_time_) *last_time_ += weeks * obs::kSecondsPerWeek;
    ranges_.move_on(weeks);
}

bool WeekJumps::pauses_before(const obs::ObsRecord& epoch) {
    const std::optional<double> before = std::exchange(last_time_, epoch.time);
    const bool jumped = ranges_.jumps(epoch);
    if (!before) return false;
    // A run that goes back by less than that, with codes that go on from those before, is a block written twice or
    // out of its order, not a restart.
    const double step = epoch.time - *before;
    const bool skips = interval_ && step > kPausingSteps * *interval_;
    if (step > 0) interval_ = std::min(step, interval_.value_or(step));
    return skips || step < -kLongestRunBack || jumped;
}

int WeekJumps::follow(ObservationOutput& output, obs::ObsRecord& epoch) {
    const double seconds_of_week = epoch.time;
    epoch.time = output.run_on(seconds_of_week);
    const bool waiting = output.waits_after_pause();
    const std::optional<double> before = last_time_;
    const int weeks = weeks_on(epoch.time);
    if (weeks != 0) {
        output.move_on(weeks);
        epoch.time = output.run_on(seconds_of_week);
    }
    const bool pause = pauses_before(epoch);
    if (weeks != 0 && !waiting && !pause && before) output.doubt_week_before(*before);
    if (told_) output.end_pause(epoch.time);
    if (pause && !told_) output.begin_pause();
    return weeks;
}

}  // namespace decoder
