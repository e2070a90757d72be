#include "decoder/formats/rogue/epoch_assembler.h"

#include <algorithm>
#include <cmath>

namespace decoder::rogue {
namespace {

bool is_possible(const GpsEpoch& time) {
    return time.week >= 0 && time.week <= obs::kMaxTrueWeek && time.seconds >= 0 && time.seconds <= obs::kMaxEnd;
}

}  // namespace

void EpochAssembler::add(const Observation& observation) {
    if (!is_possible(observation.time) || !obs::is_satellite(observation.slot.satellite)) return;
    if (joins_open_epoch(observation)) {
        newcomer_.reset();
        return;
    }
    settle();
    if (joins_open_epoch(observation)) return;
    newcomer_ = observation;
    if (!has_open_epoch()) settle();
}

void EpochAssembler::settle() {
    if (!newcomer_) return;
    // The first epoch dates the whole file, which it must not do against the next. One that lies more than a day
    // from that is stray: an observation alone is dropped, and an epoch counts from the next one's week, which
    // leaves it as far from the rest as its time says.
    if (!week_is_fixed_ && has_open_epoch() && std::abs(time_of(newcomer_->time) - epoch_.time) > obs::kSecondsPerDay) {
        if (epoch_.num_sats() == 1) {
            epoch_.slots.clear();
        } else {
            week_ = newcomer_->time.week;
            epoch_.time = seconds_between({week_, 0}, open_time_);
        }
    }
    if (has_open_epoch()) {
        week_is_fixed_ = true;
        sink_(epoch_);
    }
    if (!week_is_fixed_) week_ = newcomer_->time.week;
    epoch_.time = time_of(newcomer_->time);
    open_time_ = newcomer_->time;
    epoch_.slots.assign(1, newcomer_->slot);
    newcomer_.reset();
}

void EpochAssembler::flush() {
    settle();
    if (has_open_epoch()) sink_(epoch_);
    epoch_.slots.clear();
}

double EpochAssembler::near_open_epoch(double seconds_of_week) const {
    if (!has_open_epoch()) return seconds_of_week;
    return seconds_of_week + std::round((epoch_.time - seconds_of_week) / obs::kSecondsPerWeek) * obs::kSecondsPerWeek;
}

double EpochAssembler::time_of(const GpsEpoch& time) const {
    const double seconds = seconds_between({week_, 0}, time);
    // The week number may be late in following the seconds across the end of the week.
    const double step = seconds + obs::kSecondsPerWeek - epoch_.time;
    const bool week_is_late = has_open_epoch() && step >= -tolerance_ && step < obs::kSecondsPerDay;
    return week_is_late ? seconds + obs::kSecondsPerWeek : seconds;
}

bool EpochAssembler::joins_open_epoch(const Observation& observation) {
    if (!has_open_epoch() || std::abs(time_of(observation.time) - epoch_.time) > tolerance_) return false;
    const auto is_same = [&](const obs::ObsSlot& slot) { return slot.satellite == observation.slot.satellite; };
    if (std::none_of(epoch_.slots.begin(), epoch_.slots.end(), is_same)) epoch_.slots.push_back(observation.slot);
    return true;
}

}  // namespace decoder::rogue
