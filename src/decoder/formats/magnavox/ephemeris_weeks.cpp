#include "decoder/formats/magnavox/ephemeris_weeks.h"

#include <cmath>

#include "decoder/gps/gps_epoch.h"
#include "io/narrow.h"
#include "obs/calendar.h"

namespace decoder::magnavox {
namespace {

/// A time counted from the start of `week`, which may run on beyond its end.
GpsEpoch dated(double time, int week) {
    const double weeks_on = std::floor(time / obs::kSecondsPerWeek);
    return {week + static_cast<int>(weeks_on), time - weeks_on * obs::kSecondsPerWeek};
}

}  // namespace

void EphemerisWeeks::hear(const BroadcastEphemeris& orbit, int sent_week, std::optional<double> beside) {
    heard_.push_back({orbit, sent_week, beside, std::nullopt});
    tell();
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
    tell();
    return latest_is_stray;
}

bool EphemerisWeeks::finish() {
    if (!latest_stands_alone_ || !before_latest_) return false;
    take_back_latest();
    latest_ = before_latest_;
    latest_stands_alone_ = false;
    tell();
    return true;
}

std::vector<BroadcastEphemeris> EphemerisWeeks::agreeing() const {
    std::vector<BroadcastEphemeris> orbits;
    for (const Heard& heard : heard_) {
        if (!heard.told_week || !week()) {
            orbits.push_back(heard.orbit);
            continue;
        }
        const GpsEpoch logged = dated(heard.logged_at, *week());
        // It is logged beside an epoch of the week in which it was sent, or of the days around it; one whose week
        // says otherwise is damaged.
        const double since_sent_week = seconds_between({heard.sent_week, 0}, logged);
        if (since_sent_week < -obs::kSecondsPerDay || since_sent_week >= obs::kSecondsPerWeek + obs::kHalfWeek) {
            continue;
        }
        BroadcastEphemeris orbit = heard.orbit;
        orbit.week = week_of_toe(logged, orbit.toe);
        orbits.push_back(orbit);
    }
    return orbits;
}

void EphemerisWeeks::tell() {
    if (!latest_) return;
    for (; told_ < heard_.size(); ++told_) {
        Heard& heard = heard_[told_];
        heard.logged_at = heard.beside.value_or(*latest_);
        const double weeks_apart = std::round((heard.orbit.toe - heard.logged_at) / obs::kSecondsPerWeek);
        heard.told_week = io::saturate<std::int16_t>(heard.orbit.week + weeks_apart);
        heard.is_doubtful = weeks_apart != -std::floor(heard.logged_at / obs::kSecondsPerWeek);
        vote(heard);
    }
}

void EphemerisWeeks::take_back_latest() {
    for (std::size_t i = told_before_latest_; i < told_; ++i) heard_[i].told_week.reset();
    told_ = told_before_latest_;
    votes_ = {};
    doubtful_votes_ = {};
    for (std::size_t i = 0; i < told_; ++i) vote(heard_[i]);
}

void EphemerisWeeks::vote(const Heard& heard) {
    (heard.is_doubtful ? doubtful_votes_ : votes_).add(*heard.told_week);
}

}  // namespace decoder::magnavox
