#include "decoder/toolkit/week_jumps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "obs/calendar.h"
#include "obs/dating_times.h"

namespace decoder {
namespace {

/// So many satellites, at least, tell that the count has moved on.
constexpr std::size_t kFewestToMove = 2;

/// A step between epochs longer than this many of the log's intervals is a pause.
constexpr double kPausingSteps = 1.5;
/// A step back longer than this is a pause: over it the codes no longer tell one.
constexpr double kLongestRunBack = 3600;  // s

}  // namespace

void WeekJumps::hear(int prn, const GpsEpoch& toe, bool tells_week) {
    if (tells_week) {
        heard_.push_back({prn, toe});
    } else {
        heard_others_ = true;
    }
}

int WeekJumps::weeks_on(double time) {
    std::map<int, std::set<int>> satellites;  // by the week that they tell
    for (const Heard& heard : heard_) {
        const double weeks_apart = std::round((heard.toe.seconds - time) / obs::kSecondsPerWeek);
        satellites[heard.toe.week + static_cast<int>(weeks_apart)].insert(heard.prn);
    }
    heard_.clear();
    told_ = std::exchange(heard_others_, false) && satellites.empty();
    moved_by_codes_ = untold_ = false;
    if (satellites.empty()) {
        if (!told_) return 0;
        // Nothing told the week of the epochs after a pause of hours or more.
        untold_ = std::exchange(long_pause_, false);
        if (!std::exchange(codes_jumped_, false)) return 0;
        moved_by_codes_ = true;
        move_on(1);
        return 1;
    }

    std::size_t all = 0;
    for (const auto& [week, told] : satellites) all += told.size();
    const auto most = std::max_element(satellites.begin(), satellites.end(),
                                       [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    const auto& [week, told] = *most;
    if (!week_) {
        week_ = week;
        told_ = true;
        // The epochs before a pause that the first orbits to tell the week follow are dated by nothing.
        if (std::exchange(long_pause_, false)) undated_before_ = before_pause_;
        return 0;
    }
    told_ = told.size() >= kFewestToMove && 2 * told.size() > all;
    if (told_) codes_jumped_ = long_pause_ = false;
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
    codes_jumped_ = codes_jumped_ || jumped;
    if (std::abs(step) > obs::kOnTheAir && !long_pause_) {
        long_pause_ = true;
        before_pause_ = *before;
    }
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
    if (moved_by_codes_ || untold_) output.doubt_week_before(epoch.time);
    if (const std::optional<double> undated = std::exchange(undated_before_, std::nullopt)) {
        output.doubt_week_before(*undated);
    }
    if (told_) output.end_pause(epoch.time);
    if (pause && !told_) output.begin_pause();
    return weeks;
}

}  // namespace decoder
