#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "decoder/gps/ephemeris.h"
#include "decoder/toolkit/week_vote.h"

namespace decoder::magnavox {

/// The week of a log, whose records carry none. Each ephemeris tells the week that puts the epoch that it is logged
/// beside next to it, and the log's is the week that most of them tell. That epoch, dated by the log's week, is also
/// when the ephemeris was sent, and so tells the week of its toe (`week_of_toe`).
///
/// Subframe 1 numbers the week of sending, not of toe. An ephemeris whose toe and epoch lie on either side of the end
/// of a week tells the log's week only by taking its toe in that week: it was sent there after the epoch, or before
/// it for a toe in the next. One whose toe lies more than a day from its epoch was held long, or logged beside an
/// epoch of another time. Those tell the week only where no other does.
///
/// An epoch that lies more than a day from the epochs before and after it has a damaged time, and the output leaves it
/// out. What it told is taken back, and told again by the next epoch, or at the end by the one before it; so a stray
/// epoch cannot move the week of the others.
class EphemerisWeeks {
public:
    /// Takes an ephemeris with the week in which it was sent, as subframe 1 numbers it, and the time of the epoch
    /// `before` it, counted as `take_epoch` counts. It is logged beside that epoch or the one after, whichever lies
    /// nearer its toe.
    void hear(const BroadcastEphemeris& orbit, int sent_week, std::optional<double> before);

    /// Takes the time of the next epoch, in seconds from the start of the week that the log's times count from.
    /// True when the epoch before it turned out to be stray.
    bool take_epoch(double time);

    /// After the last epoch; true when it turned out to be stray.
    bool finish();

    /// The log's count moves on by `weeks` from the next epoch, across a pause of whole weeks (see WeekJumps): those
    /// heard since the epoch before are of the new count, whichever epoch they are logged beside.
    void move_on(int weeks);

    std::optional<int> week() const { return votes_.agreed() ? votes_.agreed() : doubtful_votes_.agreed(); }

    /// Those whose epoch lies in or around the week that they were sent in, with the week of their toe; and those
    /// that no epoch could be held against, as their subframes give them.
    std::vector<BroadcastEphemeris> agreeing() const;

private:
    struct Heard {
        BroadcastEphemeris orbit;
        int sent_week = 0;
        std::optional<double> before;  ///< the time of the epoch before it
        std::optional<double> beside;  ///< of the epoch that it is logged beside, once the one after it has come
        std::optional<int> told_week;
        /// Its toe and epoch lie on either side of the end of a week, or days apart.
        bool is_doubtful = false;
    };

    /// Tells the week of those heard since the last epoch, logged beside it or the `next`.
    void tell(std::optional<double> next);
    /// Finds the epoch that it is logged beside, of `before` and `next`; false while `next` is still the one before.
    static bool place(Heard& heard, double next);
    void take_back_latest();
    void vote(const Heard& heard);

    std::vector<Heard> heard_;
    std::size_t told_ = 0;                ///< of `heard_`, those that have told their week
    std::size_t told_before_latest_ = 0;  ///< of them, those told before the latest epoch came
    std::optional<double> latest_;        ///< the time of the latest epoch, s
    std::optional<double> before_latest_;
    bool latest_stands_alone_ = false;  ///< it came more than a day after the epoch before it, or first
    WeekVote votes_;
    WeekVote doubtful_votes_;
};

}  // namespace decoder::magnavox
