#include "decoder/formats/ashtech/timeline.h"

#include <algorithm>
#include <cmath>

#include "obs/calendar.h"
#include "obs/epoch_sequencer.h"

namespace decoder::ashtech {
namespace {

constexpr double kClockJump = 10800;  // s
/// The longest spacing of epochs across which a jump is recognised.
constexpr double kJumpWindow = 300;  // s
/// So many later epochs are asked whether a time is stray.
constexpr std::size_t kWitnesses = 2;
/// Smaller disorder splits nothing, and the output sorts it out.
constexpr double kFarAhead = 60;       // s
constexpr double kMinInterval = 0.01;  // s
/// So many strays are told by their times.
constexpr std::size_t kToldStrays = 8;

/// Whether two epochs were measured minutes and not hours apart. In three hours half of the satellites set, and the
/// Doppler shift of the others changes by thousands of hertz.
bool show_same_sky(const Epoch& first, const Epoch& second) {
    constexpr double kMaxDopplerChange = 1000 * 1e4;  // 0.0001 Hz
    std::size_t unchanged = 0;
    for (const Satellite& before : first.satellites) {
        const auto continues = [&](const Satellite& after) {
            const double change = static_cast<double>(after.blocks[0].doppler) - before.blocks[0].doppler;
            return after.number == before.number && std::abs(change) < kMaxDopplerChange;
        };
        if (std::any_of(second.satellites.begin(), second.satellites.end(), continues)) ++unchanged;
    }
    return 2 * unchanged >= std::min(first.satellites.size(), second.satellites.size());
}

}  // namespace

std::optional<Epoch> Timeline::next() {
    for (;;) {
        while (ahead_.size() <= kWitnesses) {
            std::optional<Epoch> found = find_epoch(input_, receiver_);
            if (!found) break;
            ahead_.push_back(std::move(*found));
        }
        if (ahead_.empty()) return std::nullopt;

        Epoch epoch = std::move(ahead_.front());
        ahead_.pop_front();
        const Placed placed = place(epoch, last_);
        if (!epoch.satellites.empty()) {
            if (last_ && std::abs(placed.time - last_->time) < obs::kSameTime) continue;
            if (is_stray(placed)) {
                leave_out_stray(counted_as_next(placed.time));
                continue;
            }
            last_ = placed;
        }
        epoch.time = placed.time;
        return epoch;
    }
}

void Timeline::move_on(int weeks) {
    if (last_) last_->time += weeks * obs::kSecondsPerWeek;
}

Timeline::Placed Timeline::place(const Epoch& epoch, const std::optional<Placed>& previous) const {
    double time = epoch.time;
    if (epoch.offset >= early_.begin && epoch.offset < early_.end) time += kClockJump;
    if (!previous) return {time, false};

    time = obs::continued_from(time, previous->time);
    if (dating_ != nullptr) {
        const bool far = std::abs(time - previous->time) > obs::kSecondsPerDay;
        time = far ? dating_->moved(time) : dating_->across_gap(time, previous->time);
    }

    // A clock that has fallen back stays so across a pause of any length.
    const double behind = previous->time - time;
    const bool fell_back = behind < kClockJump && behind > (previous->fell_back ? 0 : kClockJump - kJumpWindow);
    return {fell_back ? time + kClockJump : time, fell_back};
}

bool Timeline::is_stray(const Placed& placed) const {
    const auto all_witnesses = [this](const auto& agree) {
        return !ahead_.empty() && std::all_of(ahead_.begin(), ahead_.end(), agree);
    };
    if (!last_) {
        // A first epoch vouches only for a short step across the end of the week.
        return all_witnesses([&](const Epoch& later) {
            const double step = place(later, placed).time - placed.time;
            return step < -kFarAhead || (later.time < placed.time && step > obs::kSecondsPerDay);
        });
    }
    const double last = last_->time;
    return all_witnesses([&](const Epoch& later) {
        const double time = place(later, last_).time;
        return time > last && (placed.time < last || time < placed.time - kFarAhead);
    });
}

/// The epochs after a stray first one count from the start of their own week, which the stray's seconds do not.
double Timeline::counted_as_next(double stray_time) const {
    if (last_ || ahead_.empty()) return stray_time;
    const double next = ahead_.front().time;
    return stray_time - (obs::continued_from(next, stray_time) - next);
}

void Timeline::leave_out_stray(double time) {
    ++strays_;
    if (stray_times_.size() < kToldStrays) stray_times_.push_back(time);
}

bool GapRule::splits_at(double time) {
    const double step = time - last_.value_or(time);
    last_ = time;
    if (step > kMinInterval) interval_ = std::min(interval_, step);
    if (std::abs(step) <= limit_ || limit_ <= interval_) return false;
    begin_file();
    return true;
}

EarlyStretch find_early_stretch(Input& input, const Receiver& receiver, GapRule gaps) {
    Timeline timeline(input, receiver);
    std::int64_t begin = 0;
    std::optional<Epoch> previous;
    while (std::optional<Epoch> epoch = timeline.next()) {
        if (epoch->satellites.empty()) continue;
        const double step = previous ? epoch->time - previous->time : 0;
        if (previous && step > kClockJump && step < kClockJump + kJumpWindow && show_same_sky(*previous, *epoch)) {
            return {begin, epoch->offset};
        }
        if (gaps.splits_at(epoch->time) || step < -kFarAhead) begin = epoch->offset;
        previous = std::move(epoch);
    }
    return {};
}

}  // namespace decoder::ashtech
