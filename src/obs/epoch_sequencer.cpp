#include "obs/epoch_sequencer.h"

#include <cmath>
#include <utility>

#include "obs/calendar.h"

namespace obs {
namespace {

/// So many other records without an epoch confirm the one that is held; this bounds the memory.
constexpr std::size_t kMaxFollowing = 4096;

/// When the data end on a step back, a step of more than this marks the epoch before it as the stray one.
constexpr double kFarAhead = 60.0;  // s

bool is_later(double time, double than) {
    return time > than + kSameTime;
}

}  // namespace

void EpochSequencer::write(const ObsRecord& epoch) {
    const double time = epoch.time;
    if (!std::isfinite(time) || (passed_ && !is_later(time, *passed_))) return;
    incoming_ = epoch;
    incoming_.drop_unreadable_slots();
    if (incoming_.slots.empty()) return;

    if (!latest_.present || is_later(time, latest_.epoch.time)) {
        settle(Keep::kLatest);
        hold(latest_);
    } else if (!is_later(latest_.epoch.time, time)) {
        return;
    } else if (challenger_.present && is_later(time, challenger_.epoch.time)) {
        settle(Keep::kChallenger);
        hold(latest_);
    } else if (!challenger_.present) {
        hold(challenger_);
    }
}

template <class Record>
void EpochSequencer::hold_or_pass(const Record& record) {
    if (!latest_.present) return sink_.write(record);
    Held& last = challenger_.present ? challenger_ : latest_;
    last.following.emplace_back(record);
    if (last.following.size() >= kMaxFollowing) flush();
}

void EpochSequencer::write(const NavRecord& position) {
    hold_or_pass(position);
}

void EpochSequencer::write(const EventRecord& event) {
    hold_or_pass(event);
}

void EpochSequencer::flush() {
    const bool stray = challenger_.present && latest_.epoch.time - challenger_.epoch.time > kFarAhead;
    settle(stray ? Keep::kChallenger : Keep::kLatest);
}

void EpochSequencer::restart() {
    flush();
    passed_.reset();
}

double EpochSequencer::run_on(double seconds_of_week) const {
    if (reference_) {
        const double weeks = std::ceil((*reference_ - kHalfWeek - seconds_of_week) / kSecondsPerWeek);
        return weeks > 0 ? seconds_of_week + weeks * kSecondsPerWeek : seconds_of_week;
    }
    // A first epoch may itself be stray, so it only vouches for a short step across the end of the week.
    const double next_week = seconds_of_week + kSecondsPerWeek;
    return latest_.present && next_week - latest_.epoch.time < kSecondsPerDay ? next_week : seconds_of_week;
}

void EpochSequencer::settle(Keep keep) {
    release(latest_, keep == Keep::kLatest);
    release(challenger_, keep == Keep::kChallenger);
}

void EpochSequencer::release(Held& held, bool with_epoch) {
    if (!std::exchange(held.present, false)) return;
    if (with_epoch) {
        passed_ = reference_ = held.epoch.time;
        sink_.write(held.epoch);
    }
    for (const auto& record : held.following) std::visit([this](const auto& r) { sink_.write(r); }, record);
    held.following.clear();
}

void EpochSequencer::hold(Held& held) {
    std::swap(held.epoch, incoming_);
    held.present = true;
}

}  // namespace obs
