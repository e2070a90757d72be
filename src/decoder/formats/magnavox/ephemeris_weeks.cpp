#include "decoder/formats/magnavox/ephemeris_weeks.h"

#include <cmath>

#include "io/narrow.h"
#include "obs/calendar.h"

namespace decoder::magnavox {

void EphemerisWeeks::hear(const BroadcastEphemeris& orbit) {
    heard_.push_back({orbit, std::nullopt});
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
        if (!heard.told_week || !votes_.stands_apart(*heard.told_week)) orbits.push_back(heard.orbit);
    }
    return orbits;
}

void EphemerisWeeks::tell() {
    if (!latest_) return;
    for (; told_ < heard_.size(); ++told_) {
        Heard& heard = heard_[told_];
        const double weeks_apart = std::round((heard.orbit.toe - *latest_) / obs::kSecondsPerWeek);
        heard.told_week = io::saturate<std::int16_t>(heard.orbit.week + weeks_apart);
        votes_.add(*heard.told_week);
    }
}

void EphemerisWeeks::take_back_latest() {
    for (std::size_t i = told_before_latest_; i < told_; ++i) heard_[i].told_week.reset();
    told_ = told_before_latest_;
    votes_ = {};
    for (std::size_t i = 0; i < told_; ++i) votes_.add(*heard_[i].told_week);
}

}  // namespace decoder::magnavox
