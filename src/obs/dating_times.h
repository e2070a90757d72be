#pragma once

#include <cstddef>
#include <vector>

namespace obs {

/// An ephemeris is sent within hours of its reference time, so one dates the epochs within this many seconds of it.
inline constexpr double kDatingReach = 12 * 3600.0;
/// An ephemeris is on the air for some hours around its reference time: a stretch of epochs whose first or last lies
/// no nearer one than this is not dated by it.
inline constexpr double kOnTheAir = 4 * 3600.0;

/// Seconds of the week continued past its end from the time of the epoch before: the time nearest `previous` that
/// lies no more than half a week before it, and never before `seconds_of_week` itself. 5 after 604790 gives 604805.
double continued_from(double seconds_of_week, double previous);

/// Times that date a recording whose epochs count seconds from the start of a week they do not name: those of its
/// ephemerides, in the seconds that the epochs count. An epoch that its neighbours do not date, because there are
/// none or a pause of more than a day lies between, is moved by a week when only that puts it near one of them.
class DatingTimes {
public:
    void add(double time);

    bool empty() const { return times_.empty(); }

    /// Whether a time that dates the recording lies within `reach` of `time`, as an ephemeris is sent within hours of
    /// its own.
    bool dates(double time, double reach = kDatingReach) const;

    /// `time`, or moved by the fewest whole weeks that date it, where only a move one way by so many does: after a
    /// pause of weeks the seconds of the week tell nothing of how many passed.
    double moved(double time) const;

    /// The time of an epoch that follows the one at `before` after a gap of hours: `time`, or a week later where
    /// ephemerides on the air cover the epoch before it and, of the times after the gap, only that a week later. The
    /// seconds of the week then hide a pause of about a week. A week later must be covered by at least half as many
    /// ephemerides as the epoch before, and two, so that the orbit of a satellite that rose a week on, in a companion
    /// of the first orbit of each, moves nothing.
    double across_gap(double time, double before) const;

    /// The whole weeks, one at least, by which an epoch at `time` moves on across a pause that its codes told to be
    /// of about whole weeks (see decoder::RangeJumps), which cannot tell how many: the fewest that put it within the
    /// hours that an ephemeris is on the air of a time that dates the recording, or one where none does.
    int weeks_after_jump(double time) const;

private:
    /// How many times lie within `reach` of `time`.
    std::ptrdiff_t count(double time, double reach) const;

    std::vector<double> times_;  ///< in order
};

}  // namespace obs
