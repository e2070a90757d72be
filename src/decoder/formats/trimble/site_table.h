#pragma once

#include <limits>
#include <string>
#include <vector>

#include "decoder/formats/trimble/site_records.h"
#include "obs/header.h"

namespace decoder::trimble {

/// One occupation of a site. Times are seconds of the header's week.
struct TrimbleSite {
    static constexpr double kOpen = std::numeric_limits<double>::infinity();

    double start = 0;  ///< without a start mark, it begins as soon as the one before has ended
    double end = kOpen;
    std::string name = "XXXXXXXX";
    double antenna_height = 0;  ///< m
};

/// Follows the marks of a survey through the first pass. A mark has no time of its own: it takes the last epoch's.
///
/// Three families of marks exist. Sub-types 1 and 2 make a stop-and-go file, 48 and 49 a rover file that is split
/// into its occupations, and 30 and 36 only name the sites.
class SiteTable {
public:
    void note_epoch(double time);
    /// Takes the marks that start and end an occupation, and ignores the others.
    void note_mark(SiteMark mark);
    void name_site(const std::string& name, double antenna_height);
    void set_antenna_height(double metres) { site_table_.back().antenna_height = metres; }

    /// The end of the first pass: sets the header's mode and, unless the file will be split, its point name.
    void name_file(obs::OBSERVATION_HEADER& header);

    /// How many occupations have ended.
    std::size_t site_count() const { return site_table_.size() - 1; }
    bool is_rover_of_several_sites() const { return rover_mode_ == RoverMode::kSeveralSites; }
    /// Those that have ended, and one that was in progress when the recording stopped. Their times count from
    /// `weeks_on` weeks later.
    std::vector<TrimbleSite> occupations(int weeks_on) const;
    bool has_epoch() const { return has_epoch_; }
    /// 0 before the first epoch.
    double last_epoch_time() const { return last_epoch_time_; }

    /// What the epochs, and in the end the file, are called.
    std::string site_name;

private:
    enum class OccupationState { kNone, kStarted, kStopAndGo };
    enum class RoverMode { kNone, kOneSiteEnded, kSeveralSites };

    void start_occupation();
    void end_occupation();

    std::vector<TrimbleSite> site_table_{1};  ///< the last entry is the current one
    OccupationState occupation_state_ = OccupationState::kNone;
    RoverMode rover_mode_ = RoverMode::kNone;
    bool occupation_ended_ = false;
    double first_end_time_ = 0;
    double last_epoch_time_ = 0;
    bool has_epoch_ = false;
    bool has_start_marks_ = false;
    bool start_pending_ = false;  ///< the next epoch is the current entry's first
    bool site_is_started_ = false;
    bool site_is_named_ = false;
};

}  // namespace decoder::trimble
