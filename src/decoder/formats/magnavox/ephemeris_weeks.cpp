#include "decoder/formats/magnavox/ephemeris_weeks.h"

#include <cmath>

#include "decoder/gps/gps_epoch.h"
#include "io/narrow.h"
#include "obs/calendar.h"

namespace decoder::magnavox {
namespace {

/// Times of one epoch lie closer together.
constexpr double kSameEpoch = 1;  // s

/// A time counted from the start of `week`, which may run on beyond its end.
GpsEpoch dated(double time, int week) {
    const double weeks_on = std::floor(time / obs::kSecondsPerWeek);
    return {week + static_cast<int>(weeks_on), time - weeks_on * obs::kSecondsPerWeek};
}

}  // namespace

void EphemerisWeeks::move_on(int weeks) {
    for (std::size_t i = told_; i < heard_.size(); ++i) {
        if (heard_[i].before) *heard_[i].before += weeks * obs::kSecondsPerWeek;
    }
}

void EphemerisWeeks::hear(const BroadcastEphemeris& orbit, int sent_week, std::optional<double> before) {
    heard_.push_back({orbit, sent_week, before, std::nullopt, std::nullopt});
}

bool EphemerisWeeks::take_epoch(double time) {
    const bool stands_alone = !latest_ || std::abs(time - *latest_) > obs::kSecondsPerDay;
    const bool latest_is_stray = latest_ && latest_stands_alone_ && stands_alone;
    if (latest_is_stray) {
        take_back_latest();
        latest_ = before_latest_;
    }
    before_latest_ = latest_;
    latest_stands_alone_ = !latest_ || std::abs(time - *latest_) > obs::kSecondsPerDay;
    latest_ = time;
    told_before_latest_ = told_;
    tell(time);
    return latest_is_stray;
}

bool EphemerisWeeks::finish() {
    const bool latest_is_stray = latest_stands_alone_ && before_latest_;
    if (latest_is_stray) {
        take_back_latest();
        latest_ = before_latest_;
        latest_stands_alone_ = false;
    }
    // Those after the last epoch are logged beside it.
    if (latest_) tell(std::nullopt);
    return latest_is_stray;
}

std::vector<BroadcastEphemeris> EphemerisWeeks::agreeing() const {
    std::vector<BroadcastEphemeris> orbits;
    for (const Heard& heard : heard_) {
        if (!heard.told_week || !week()) {
            orbits.push_back(heard.orbit);
            continue;
        }
        const GpsEpoch logged = dated(*heard.beside, *week());
        // It is logged beside an epoch of the week in which it was sent, or of the days around it; one whose week
        // says otherwise is damaged.
        const double since_sent_week = seconds_between({heard.sent_week, 0}, logged);
        if (since_sent_week < -obs::kSecondsPerDay || since_sent_week >= obs::kSecondsPerWeek + obs::kHalfWeek) {
            continue;
        }
        BroadcastEphemeris orbit = heard.orbit;
        orbit.week = static_cast<int>(obs::week_of_toe_logged_at(logged.week * obs::kSecondsPerWeek + logged.seconds,
                                                                 heard.sent_week, orbit.toe));
        orbits.push_back(orbit);
    }
    return orbits;
}

void EphemerisWeeks::tell(std::optional<double> next) {
    for (; told_ < heard_.size(); ++told_) {
        Heard& heard = heard_[told_];
        if (!heard.beside) {
            if (!next) {
                heard.beside = heard.before.value_or(*latest_);
            } else if (!place(heard, *next)) {
                break;
            }
        }
        const double weeks_apart = std::round((heard.orbit.toe - *heard.beside) / obs::kSecondsPerWeek);
        heard.told_week = io::saturate<std::int16_t>(heard.orbit.week + weeks_apart);
        heard.is_doubtful =
            weeks_apart != -std::floor(*heard.beside / obs::kSecondsPerWeek) ||
            std::abs(std::remainder(heard.orbit.toe - *heard.beside, obs::kSecondsPerWeek)) > obs::kSecondsPerDay;
        vote(heard);
    }
}

bool EphemerisWeeks::place(Heard& heard, double next) {
    // The epoch that it follows is not yet the one after it, as where epochs are passed on only once the next begins.
    if (heard.before && std::abs(next - *heard.before) < kSameEpoch) return false;
    heard.beside =
        heard.before && obs::is_logged_beside_first(*heard.before, next, heard.orbit.toe) ? *heard.before : next;
    return true;
}

void EphemerisWeeks::take_back_latest() {
    for (std::size_t i = told_before_latest_; i < heard_.size(); ++i) {
        Heard& heard = heard_[i];
        heard.told_week.reset();
        if (heard.beside == latest_) heard.beside.reset();
        if (heard.before == latest_) heard.before = before_latest_;
    }
    told_ = told_before_latest_;
    votes_ = {};
    doubtful_votes_ = {};
    for (std::size_t i = 0; i < told_; ++i) vote(heard_[i]);
}

void EphemerisWeeks::vote(const Heard& heard) {
    (heard.is_doubtful ? doubtful_votes_ : votes_).add(*heard.told_week);
}

}  // namespace decoder::magnavox
