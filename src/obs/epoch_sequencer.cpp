#include "obs/epoch_sequencer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>
#include <utility>

#include "obs/calendar.h"
#include "platform/format.h"

namespace obs {
namespace {

/// So many other records without an epoch confirm the one that is held; this bounds the memory.
constexpr std::size_t kMaxFollowing = 4096;

/// When the data end on a step back, a step of more than this marks the epoch before it as the stray one.
constexpr double kFarAhead = 60.0;  // s

/// Times beyond this many weeks are told as they stand, not as dates.
constexpr double kMaxTime = 2 * kMaxWeek * kSecondsPerWeek;

/// After a pause, epochs wait for the orbits that tell their week for at most this long, and at most so many records:
/// a receiver collects a new orbit within a minute or some, and this bounds the memory.
constexpr double kPauseWait = 1800;  // s
constexpr std::size_t kMaxAfterPause = 4096;

/// So many strays are told by their times.
constexpr std::size_t kToldStrays = 8;

/// So many lone epochs wait for two that confirm each other; this bounds the memory. More are a receiver's way of
/// logging, and are passed on.
constexpr std::size_t kMaxLone = 64;

bool is_later(double time, double than) {
    return time > than + kSameTime;
}

}  // namespace

bool PassedTimes::Run::holds(double time) const {
    if (time < first - kSameTime || time > last() + kSameTime) return false;
    if (count == 1) return true;
    const double steps = std::round((time - first) / step);
    return std::abs(first + steps * step - time) <= kSameTime;
}

void PassedTimes::begin_file() {
    if (files_.empty() || !files_.back().empty()) files_.emplace_back();
}

void PassedTimes::add(double time) {
    if (files_.empty()) files_.emplace_back();
    std::vector<Run>& runs = files_.back();
    if (!runs.empty()) {
        Run& run = runs.back();
        if (run.count == 1) {
            run.step = time - run.first;
            run.count = 2;
            return;
        }
        if (std::abs(time - (run.last() + run.step)) <= kSameTime) {
            ++run.count;
            return;
        }
    }
    runs.push_back({time, 0, 1});
}

bool PassedTimes::contains(double time) const {
    return std::any_of(files_.begin(), files_.end(), [time](const std::vector<Run>& runs) {
        const auto after = std::upper_bound(runs.begin(), runs.end(), time + kSameTime,
                                            [](double t, const Run& run) { return t < run.first; });
        return after != runs.begin() && std::prev(after)->holds(time);
    });
}

std::string EpochSequencer::left_out_text(std::int64_t epochs) {
    if (epochs == 0) return {};
    if (epochs == 1) return "1 epoch left out: its time repeats or goes back, or lies far from the rest";
    return std::to_string(epochs) + " epochs left out: their times repeat or go back, or lie far from the rest";
}

std::string EpochSequencer::strays_text(const std::vector<double>& strays, int week) {
    if (strays.empty()) return {};
    std::string text = strays.size() == 1 ? "; a stray at" : "; strays at";
    for (std::size_t i = 0; i < strays.size() && i < kToldStrays; ++i) {
        text += i == 0 ? " " : ", ";
        if (week >= 0 && week != kUnsetWeek && std::abs(strays[i]) < kMaxTime) {
            const DateTime date = gps_time_to_date(strays[i], week, 0);
            text += platform::format("%04d-%02d-%02d %02d:%02d:%02.0f", date.year, date.month, date.day, date.hour,
                                     date.minute, date.second);
        } else {
            text += platform::format("%.3f s of the week", strays[i]);
        }
    }
    return text;
}

std::string EpochSequencer::runs_back_text(std::int64_t runs) {
    if (runs == 0) return {};
    if (runs == 1) return "1 run of epochs goes back in time, and begins a file of its own";
    return std::to_string(runs) + " runs of epochs go back in time, and each begins a file of its own";
}

void EpochSequencer::write(const ObsRecord& epoch) {
    const double time = epoch.time;
    if (!std::isfinite(time)) return;
    incoming_ = epoch;
    incoming_.drop_unreadable_slots();
    if (incoming_.slots.empty()) return;
    if (pausing_) {
        // What waited after the pause may be taken in before it, through `incoming_`.
        ObsRecord after_pause = std::move(incoming_);
        if (waits(after_pause)) return;
        incoming_ = std::move(after_pause);
    }
    if (passed_times_.contains(time)) return leave_out();
    if (!confirmed_) take_confirmation(time);
    if (first_.present) settle_first(time);
    if (passed_ && !is_later(time, *passed_)) return write_going_back();
    // The epochs go on from where they were: the one that went back was a stray.
    if (going_back_.present) drop_going_back();

    const bool before_latest = latest_.present && is_later(latest_.epoch.time, time);
    if (!latest_.present || is_later(time, latest_.epoch.time)) {
        const bool far_after_latest = latest_.present && time - latest_.epoch.time > kSecondsPerDay;
        if (far_after_latest && !challenger_.present && !passed_ && kind_ == Sink::kRecording) {
            // Either may be the stray: the next epoch tells.
            std::swap(first_, latest_);
            return hold(latest_);
        }
        if (latest_.present && !challenger_.present && is_lone(latest_, time)) set_aside_lone(latest_);
        settle(Keep::kLatest);
        hold(latest_);
    } else if (before_latest && !challenger_.present) {
        hold(challenger_);
    } else if (before_latest && is_later(time, challenger_.epoch.time)) {
        settle(Keep::kChallenger);
        hold(latest_);
    } else {
        leave_out();  // the time of the held epoch, or one before both held epochs
    }
}

/// The incoming epoch lies before the last one passed on, and repeats none.
void EpochSequencer::write_going_back() {
    const bool confirmed = going_back_.present && is_later(incoming_.time, going_back_.epoch.time);
    if (confirmed && kind_ == Sink::kRecording) return confirm_run_back();
    if (going_back_.present) drop_going_back();
    hold(going_back_);
}

/// Whether the held epoch lies more than a day from the epoch passed on before it and from the next at `next_time`.
bool EpochSequencer::is_lone(const Held& held, double next_time) const {
    if (kind_ != Sink::kRecording) return false;
    const bool far_from_passed = !passed_ || held.epoch.time - *passed_ > kSecondsPerDay;
    return far_from_passed && next_time - held.epoch.time > kSecondsPerDay;
}

/// The next epoch after `first_` and `latest_`, which lie more than a day apart, comes at `next_time`. When it
/// follows `latest_`, `first_` is the stray; otherwise `latest_` is, and `first_` is passed on.
void EpochSequencer::settle_first(double next_time) {
    if (is_later(next_time, latest_.epoch.time)) return set_aside_lone(first_);
    release(first_, true);
}

/// The incoming epoch at `time` confirms an epoch that lies within a day before it: the lone epochs that wait are
/// strays. It does so before anything held after them is passed on.
void EpochSequencer::take_confirmation(double time) {
    const auto confirms = [time](const std::optional<double>& other) {
        return other && is_later(time, *other) && time - *other <= kSecondsPerDay;
    };
    const auto time_of = [](const Held& held) { return held.present ? std::optional(held.epoch.time) : std::nullopt; };
    if (!confirms(passed_) && !confirms(time_of(latest_)) && !confirms(time_of(challenger_)) &&
        !confirms(time_of(going_back_)) && !confirms(time_of(first_))) {
        return;
    }
    confirmed_ = true;
    settle_lone(true);
}

/// A lone epoch is a stray where epochs confirm each other; until they do, it waits.
void EpochSequencer::set_aside_lone(Held& held) {
    if (confirmed_) return leave_out_stray(held);
    if (!held.present) return;
    lone_.push_back(std::move(held));
    held = {};
    if (lone_.size() >= kMaxLone) settle_lone(false);
}

/// Leaves out the lone epochs that wait as `strays`, or passes them on.
void EpochSequencer::settle_lone(bool strays) {
    for (Held& held : lone_) {
        if (strays) {
            leave_out_stray(held);
        } else {
            release(held, true);
        }
    }
    lone_.clear();
}

void EpochSequencer::leave_out_stray(Held& held) {
    if (strays_.size() < kToldStrays) strays_.push_back(held.epoch.time);
    release(held, false);
}

/// The incoming epoch confirms `going_back_`: the two begin a run of their own.
void EpochSequencer::confirm_run_back() {
    settle_ahead();
    ++runs_back_;
    sink_.begin_run_back(going_back_.epoch.time);
    passed_.reset();
    passed_times_.begin_file();
    release(going_back_, true);
    hold(latest_);
}

/// Leaves out `going_back_`. What followed it keeps its place behind the epochs held before it.
void EpochSequencer::drop_going_back() {
    if (strays_.size() < kToldStrays) strays_.push_back(going_back_.epoch.time);
    Held* before = challenger_.present ? &challenger_ : latest_.present ? &latest_ : nullptr;
    if (before == nullptr) return release(going_back_, false);
    std::move(going_back_.following.begin(), going_back_.following.end(), std::back_inserter(before->following));
    going_back_.following.clear();
    going_back_.present = false;
    leave_out();
}

void EpochSequencer::begin_pause() {
    if (pausing_) end_pause();
    pausing_ = true;
}

void EpochSequencer::end_pause(std::optional<double> next_time) {
    if (next_time && first_after_pause_) {
        const double weeks = std::round((*next_time - last_after_pause_) / kSecondsPerWeek);
        if (weeks != 0) move_after_pause(weeks * kSecondsPerWeek);
    }
    pausing_ = false;
    first_after_pause_.reset();
    std::vector<Record> waited = std::exchange(after_pause_, {});
    for (const Record& record : waited) std::visit([this](const auto& r) { write(r); }, record);
}

void EpochSequencer::move_after_pause(double seconds) {
    for (Record& record : after_pause_) {
        std::visit(
            [seconds](auto& r) {
                if constexpr (std::is_same_v<std::decay_t<decltype(r)>, ObsRecord>) {
                    r.time += seconds;
                } else {
                    r.ref_time += seconds;
                }
            },
            record);
    }
    *first_after_pause_ += seconds;
    last_after_pause_ += seconds;
}

template <class Any>
bool EpochSequencer::waits(const Any& record) {
    if (!pausing_) return false;
    if constexpr (std::is_same_v<Any, ObsRecord>) {
        if (!first_after_pause_) first_after_pause_ = record.time;
        last_after_pause_ = record.time;
        if (std::abs(record.time - *first_after_pause_) > kPauseWait) {
            end_pause();
            return false;
        }
    }
    after_pause_.emplace_back(record);
    if (after_pause_.size() >= kMaxAfterPause) end_pause();
    return true;
}

template <class Other>
void EpochSequencer::hold_or_pass(const Other& record) {
    if (waits(record)) return;
    if (!latest_.present && !going_back_.present && !first_.present) return sink_.write(record);
    Held& last = going_back_.present ? going_back_ : challenger_.present ? challenger_ : latest_;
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
    end_pause();
    // Nothing confirmed any epoch so far: none is a stray.
    settle_lone(false);
    release(first_, true);
    settle_ahead();
    settle_lone(false);
    // Nothing after it confirms an epoch that went back: it is stray.
    if (going_back_.present && strays_.size() < kToldStrays) strays_.push_back(going_back_.epoch.time);
    release(going_back_, false);
}

void EpochSequencer::restart() {
    flush();
    passed_.reset();
    passed_times_.begin_file();
}

double EpochSequencer::run_on(double seconds_of_week) const {
    runs_on_ = true;
    return continued(seconds_of_week);
}

void EpochSequencer::move_on(int weeks, bool with_latest) {
    const double seconds = weeks * kSecondsPerWeek;
    moved_ += seconds;
    moved_first_.reset();
    if (pausing_ && first_after_pause_) {
        // The epochs since the pause are of the new count, and the first of them is its start.
        move_after_pause(seconds);
        moved_first_ = *first_after_pause_;
        return end_pause();
    }
    if (!with_latest) return;
    // The epoch that came last: one that went back, or the latest.
    Held& held = going_back_.present ? going_back_ : latest_;
    if (!held.present || challenger_.present || first_.present) return;
    held.epoch.time += seconds;
    for (auto& record : held.following) std::visit([seconds](auto& r) { r.ref_time += seconds; }, record);
    moved_first_ = held.epoch.time;
    if (&held == &going_back_ && (!passed_ || is_later(held.epoch.time, *passed_)) &&
        (!latest_.present || is_later(held.epoch.time, latest_.epoch.time))) {
        // It no longer goes back, and follows the latest.
        settle(Keep::kLatest);
        std::swap(latest_, going_back_);
    }
}

double EpochSequencer::continued(double seconds_of_week) const {
    if (moved_ == 0) return unmoved(seconds_of_week);
    const double time = unmoved(seconds_of_week) + moved_;
    if (!moved_first_) moved_first_ = time;
    return time;
}

double EpochSequencer::unmoved(double seconds_of_week) const {
    if (reference_) {
        const double nearest = continued_from(seconds_of_week, *reference_);
        const bool follows = std::abs(nearest - *reference_) <= kSecondsPerDay ||
                             (latest_.present && std::abs(nearest - latest_.epoch.time) <= kSecondsPerDay);
        if (!follows) return dating_.moved(nearest);
        // The epoch before it: the held one, unless a move put that after it.
        const bool after_latest = latest_.present && is_later(nearest, latest_.epoch.time);
        return dating_.across_gap(nearest, after_latest ? latest_.epoch.time : *reference_);
    }
    // A first epoch may itself be stray, so it only vouches for a short step across the end of the week. Where lone
    // epochs wait in a recording, as when the receiver logs once a day, the latest of them is followed further, but
    // only where nothing else dates the time.
    const double next_week = seconds_of_week + kSecondsPerWeek;
    if (latest_.present && next_week - latest_.epoch.time < kSecondsPerDay) return next_week;
    const double moved = dating_.moved(seconds_of_week);
    const bool dated = moved != seconds_of_week || dating_.dates(seconds_of_week);
    if (dated || !latest_.present || kind_ != Sink::kRecording) return moved;
    return continued_from(seconds_of_week, latest_.epoch.time);
}

/// Decides between the held epochs with no later one to confirm either.
void EpochSequencer::settle_ahead() {
    if (challenger_.present) {
        const bool stray = latest_.epoch.time - challenger_.epoch.time > kFarAhead;
        return settle(stray ? Keep::kChallenger : Keep::kLatest);
    }
    const bool lone = latest_.present && passed_ && is_lone(latest_, latest_.epoch.time + 2 * kSecondsPerDay);
    const bool far = latest_.present && passed_ && !sink_.can_take(latest_.epoch.time);
    if (far) return leave_out_stray(latest_);
    if (lone) return set_aside_lone(latest_);
    release(latest_, true);
}

void EpochSequencer::settle(Keep keep) {
    if (challenger_.present && strays_.size() < kToldStrays) {
        strays_.push_back(keep == Keep::kLatest ? challenger_.epoch.time : stray_latest_time());
    }
    release(latest_, keep == Keep::kLatest);
    release(challenger_, keep == Keep::kChallenger);
}

/// The latest is a stray that the epochs after it show. Where it came first, nothing before it told its week, and
/// it counted its seconds from theirs: it was logged before them, so it is told in the week before theirs.
double EpochSequencer::stray_latest_time() const {
    const double time = latest_.epoch.time;
    const double ahead = time - challenger_.epoch.time;
    if (passed_ || ahead <= kHalfWeek) return time;
    return time - std::ceil(ahead / kSecondsPerWeek) * kSecondsPerWeek;
}

void EpochSequencer::release(Held& held, bool with_epoch) {
    if (!std::exchange(held.present, false)) return;
    // Lone epochs that waited may stand after an epoch that went back among them: it is left out, as a stray.
    if (with_epoch && passed_ && !is_later(held.epoch.time, *passed_)) {
        if (strays_.size() < kToldStrays) strays_.push_back(held.epoch.time);
        with_epoch = false;
    }
    if (with_epoch) {
        // From here on the epochs continue from one that the move gave its time.
        const bool is_moved = moved_first_ && (moved_ > 0 ? held.epoch.time >= *moved_first_ - kSameTime
                                                          : held.epoch.time <= *moved_first_ + kSameTime);
        if (is_moved) {
            moved_ = 0;
            moved_first_.reset();
        }
        passed_ = reference_ = held.epoch.time;
        passed_times_.add(held.epoch.time);
        sink_.write(held.epoch);
    } else {
        leave_out();
    }
    for (const auto& record : held.following) std::visit([this](const auto& r) { sink_.write(r); }, record);
    held.following.clear();
}

void EpochSequencer::hold(Held& held) {
    std::swap(held.epoch, incoming_);
    held.present = true;
}

}  // namespace obs
