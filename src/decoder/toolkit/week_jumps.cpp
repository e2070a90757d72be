#include "decoder/toolkit/week_jumps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "obs/calendar.h"

namespace decoder {
namespace {

/// So many satellites, at least, tell that the count has moved on.
constexpr std::size_t kFewestToMove = 2;

}  // namespace

void WeekJumps::hear(int prn, const GpsEpoch& toe) {
    heard_.push_back({prn, toe});
}

int WeekJumps::weeks_on(double time) {
    std::map<int, std::set<int>> satellites;  // by the week that they tell
    for (const Heard& heard : heard_) {
        const double weeks_apart = std::round((heard.toe.seconds - time) / obs::kSecondsPerWeek);
        satellites[heard.toe.week + static_cast<int>(weeks_apart)].insert(heard.prn);
    }
    std::size_t all = 0;
    for (const auto& [week, told] : satellites) all += told.size();
    heard_.clear();
    const auto most = std::max_element(satellites.begin(), satellites.end(),
                                       [](const auto& a, const auto& b) { return a.second.size() < b.second.size(); });
    if (most == satellites.end()) return 0;
    const auto& [week, told] = *most;
    if (!week_) {
        week_ = week;
        return 0;
    }
    if (week == *week_ || told.size() < kFewestToMove || 2 * told.size() <= all) return 0;
    // The orbits after the move tell the same week as those before it.
    return week - *week_;
}

}  // namespace decoder
