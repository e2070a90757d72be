/*
 * Keeps one list of ephemerides per satellite, sorted by reference time, and finds entries in it
 * by binary search. Add files a copy at its place, GetFirst and GetNext merge the lists into one
 * walk, and SelectForEpoch fills a table with the nearest entries. That choice is cached until a
 * switch time which Add and RemoveAll do not touch, so ResetSelection is needed for a change to
 * show earlier.
 */
#include "converter/orbit/ephemeris_store.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "converter/orbit/gps_time.h"
#include "io/narrow.h"

namespace converter {
namespace {

using List = std::vector<CSvEphemeris>;

constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kWeeksPerCycle = 1024;

List::const_iterator first_after(const List& list, double time) {
    return std::partition_point(list.begin(), list.end(), [&](const CSvEphemeris& e) { return e.ref_time <= time; });
}

// Finds an entry less than kSameTime away on either side. For time 100, one at 99.95 matches and
// one at 100.2 does not.
const CSvEphemeris* find_at(const List& list, double time) {
    const auto found = first_after(list, time - CEphemerisStore::kSameTime);
    return found != list.end() && found->ref_time - time < CEphemerisStore::kSameTime ? &*found : nullptr;
}

}  // namespace

void date_by_epoch(CSvEphemeris& ephemeris, double beside) {
    const double sent_week = resolve_week(ephemeris.week, beside, kWeeksPerCycle);
    ephemeris.week = io::saturate<std::uint16_t>(obs::week_of_toe_logged_at(beside, sent_week, ephemeris.toe));
    // Must come last, since it needs the week of toe and not the week of sending.
    ephemeris.ref_time = gps_seconds(ephemeris.week, ephemeris.toe);
}

bool CEphemerisStore::Add(CSvEphemeris& ephemeris) {
    ephemeris.valid = ephemeris.health == 0;
    if (!ephemeris.valid || ephemeris.sat_index >= kSatellites) return false;
    ephemeris.Precompute();
    // Taken before the duplicate test, so a refused ephemeris can use up a number and serials may
    // have gaps.
    ephemeris.serial = ++last_serial_;

    List& list = lists_[ephemeris.sat_index];
    if (find_at(list, ephemeris.ref_time) != nullptr || list.size() >= kMaxPerSatellite) return false;
    list.insert(first_after(list, ephemeris.ref_time), ephemeris);
    return true;
}

int CEphemerisStore::GetCount() const {
    std::size_t count = 0;
    for (const List& list : lists_) count += list.size();
    return static_cast<int>(count);
}

const CSvEphemeris* CEphemerisStore::earliest_after(double time) const {
    const CSvEphemeris* earliest = nullptr;
    for (const List& list : lists_) {
        const auto next = first_after(list, time);
        if (next == list.end()) continue;
        // The margin leaves entries of practically one time with the lowest satellite index, from
        // which GetNext goes upwards.
        if (earliest == nullptr || next->ref_time + kSameTime < earliest->ref_time) earliest = &*next;
    }
    return earliest;
}

const CSvEphemeris* CEphemerisStore::GetFirst() const {
    return earliest_after(-kNever);
}

const CSvEphemeris* CEphemerisStore::GetNext(const CSvEphemeris& ephemeris) const {
    for (int i = ephemeris.sat_index + 1; i < kSatellites; ++i) {
        if (const CSvEphemeris* same_time = find_at(lists_[i], ephemeris.ref_time)) return same_time;
    }
    // No higher satellite shares this time, so the walk moves past the whole tolerance and starts
    // again from the lowest index.
    return earliest_after(ephemeris.ref_time + kSameTime);
}

void CEphemerisStore::RemoveAll() {
    // The serial count runs on, so a table entry left from before cannot pass for an ephemeris
    // added later.
    lists_ = {};
}

void CEphemerisStore::SelectForEpoch(double t, PerSatellite<CSvEphemeris>& table) {
    if (t < next_switch_) return;
    next_switch_ = kNever;
    for (int i = 0; i < kSatellites; ++i) {
        const List& list = lists_[i];
        if (list.empty()) {
            table[i].valid = false;
            continue;
        }
        auto nearest = first_after(list, t);
        // Steps back from the end of the list, or when the earlier neighbour is at least as near.
        // With entries at 0 and 7200, t = 3600 still takes the first.
        if (nearest == list.end() ||
            (nearest != list.begin() && t - std::prev(nearest)->ref_time <= nearest->ref_time - t)) {
            --nearest;
        }
        if (table[i].serial != nearest->serial) table[i] = *nearest;
        if (const auto next = std::next(nearest); next != list.end()) {
            // The earliest midpoint over all satellites decides. Without a later entry in any list
            // it stays infinite, and the table holds until ResetSelection.
            next_switch_ = std::min(next_switch_, (nearest->ref_time + next->ref_time) / 2);
        }
    }
}

}  // namespace converter
