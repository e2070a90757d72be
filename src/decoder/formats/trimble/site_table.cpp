/*
 * Builds the list of occupations while the first pass reports epochs and marks in the order of the
 * input. The last entry is the one being filled: an end mark closes it and appends an empty one,
 * so the list is never empty. Naming the file and handing out the occupations come after the last
 * record.
 */
#include "decoder/formats/trimble/site_table.h"

#include <utility>

#include "decoder/formats/trimble/site_names.h"
#include "obs/calendar.h"
#include "obs/point_database.h"

namespace decoder::trimble {

void SiteTable::note_epoch(double time) {
    if (!std::exchange(has_epoch_, true)) site_table_.front().start = time;
    // A start mark of sub-type 1 first takes the time of the epoch before it. With epochs at 100
    // and 105 around the mark, the start is 100 until the second epoch moves it to 105.
    if (std::exchange(start_pending_, false)) site_table_.back().start = time;
    last_epoch_time_ = time;
}

void SiteTable::note_mark(SiteMark mark) {
    switch (mark) {
        case SiteMark::kOccupationStarts:
            start_occupation();
            start_pending_ = true;
            site_is_named_ = false;
            site_name = "____";
            if (occupation_state_ == OccupationState::kNone) occupation_state_ = OccupationState::kStarted;
            if (occupation_ended_) occupation_state_ = OccupationState::kStopAndGo;
            break;
        case SiteMark::kOccupationEnds:
            end_occupation();
            if (occupation_state_ == OccupationState::kStarted) {
                occupation_state_ = OccupationState::kStopAndGo;
            } else {
                site_name = "????";
            }
            // Only the first end leaves its time: ends at 100 and 200 give 100, then 0.
            first_end_time_ = std::exchange(occupation_ended_, true) ? 0 : last_epoch_time_;
            break;
        case SiteMark::kSiteEnds: end_occupation(); break;
        case SiteMark::kRoverStarts:
            start_occupation();
            // It takes a start after an ended occupation to make several sites: marks 48, 49 leave
            // one site, and 48, 49, 48 make it several.
            if (rover_mode_ == RoverMode::kOneSiteEnded) rover_mode_ = RoverMode::kSeveralSites;
            break;
        case SiteMark::kRoverEnds:
            end_occupation();
            if (rover_mode_ == RoverMode::kNone) rover_mode_ = RoverMode::kOneSiteEnded;
            break;
        default: break;
    }
}

void SiteTable::start_occupation() {
    // No entry is added here, so a second start without an end between them only moves the start
    // of the same occupation.
    site_table_.back().start = last_epoch_time_;
    site_is_started_ = has_start_marks_ = true;
}

void SiteTable::end_occupation() {
    site_table_.back().end = last_epoch_time_;
    start_pending_ = site_is_started_ = site_is_named_ = false;
    site_table_.emplace_back();
}

void SiteTable::name_site(const std::string& name, double antenna_height) {
    site_name = site_table_.back().name = name;
    set_antenna_height(antenna_height);
    site_is_named_ = true;
}

void SiteTable::name_file(obs::OBSERVATION_HEADER& header) {
    if (occupation_state_ == OccupationState::kStopAndGo) {
        site_name = "ROVER";
        header.set_mode(obs::kStopAndGo);
    } else if (occupation_ended_ && last_epoch_time_ >= first_end_time_) {
        site_name = "ROVER";
        header.set_mode(obs::kKinematic);
    } else if (is_rover_of_several_sites()) {
        header.set_mode(obs::kShortStatic);
    }
    // The second pass names the file of each occupation by itself.
    if (is_rover_of_several_sites()) return;

    // One character behind seven of filling is no name. Eight of filling stay: the file is then named after the input.
    if (site_name.find_first_not_of(" #_?") == obs::kPointNameLength - 1) site_name = site_table_.front().name;
    // Claiming uses a rover's name up, so this should run once for a recording: a second call
    // would turn "ROVER___" into "ROVER__A".
    header.long_point_number = claim_site_name(site_name);
}

std::vector<TrimbleSite> SiteTable::occupations(int weeks_on) const {
    std::vector<TrimbleSite> sites = site_table_;
    // The last entry counts only while in progress. Where the input has start marks they decide
    // that, otherwise a name does.
    if (const bool in_progress = has_start_marks_ ? site_is_started_ : site_is_named_; !in_progress) sites.pop_back();
    for (TrimbleSite& site : sites) {
        // With one week on, a start of 604900 becomes 100. An earlier one turns negative, and an
        // open end stays infinite. Only the copy changes, so each file can ask with its own week.
        site.start -= weeks_on * obs::kSecondsPerWeek;
        site.end -= weeks_on * obs::kSecondsPerWeek;
    }
    return sites;
}

}  // namespace decoder::trimble
