#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "decoder/gps/ephemeris.h"
#include "decoder/toolkit/week_vote.h"

namespace decoder::magnavox {

/// The week of a log, whose records carry none. Each ephemeris tells the week that puts the latest epoch next to it,
/// and the log's is the week that most of them tell.
///
/// An epoch that lies more than a day from the epochs before and after it has a damaged time, and the output leaves it
/// out. What it told is taken back, and told again by the next epoch, or at the end by the one before it; so a stray
/// epoch cannot move the week of the others.
class EphemerisWeeks {
public:
    void hear(const BroadcastEphemeris& orbit);

    /// Takes the time of the next epoch, in seconds from the start of the week that the log's times count from.
    /// True when the epoch before it turned out to be stray.
    bool take_epoch(double time);

    /// After the last epoch; true when it turned out to be stray.
    bool finish();

    std::optional<int> week() const { return votes_.agreed(); }

    /// Those that tell the agreed week, and those that no epoch could be held against.
    std::vector<BroadcastEphemeris> agreeing() const;

private:
    struct Heard {
        BroadcastEphemeris orbit;
        std::optional<int> told_week;
    };

    void tell();
    void take_back_latest();

    std::vector<Heard> heard_;
    std::size_t told_ = 0;                ///< of `heard_`, those that have told their week
    std::size_t told_before_latest_ = 0;  ///< of them, those told before the latest epoch came
    std::optional<double> latest_;        ///< the time of the latest epoch, s
    std::optional<double> before_latest_;
    bool latest_stands_alone_ = false;  ///< it came more than a day after the epoch before it, or first
    WeekVote votes_;
};

}  // namespace decoder::magnavox
