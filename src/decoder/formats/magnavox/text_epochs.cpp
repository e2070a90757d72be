/*
 * Sorts records into epochs by time while holding back one record that does not fit. That record
 * opens a new epoch only when another one fails to fit the present epoch as well; if the present
 * epoch goes on, join() discards it.
 */
#include "decoder/formats/magnavox/text_epochs.h"

#include <cstdlib>

#include "obs/records.h"

namespace decoder::magnavox {
namespace {

constexpr std::int64_t kLeastSpacingMs = 100;

}  // namespace

void TextEpochs::add(const TextObservation& record) {
    if (!join(record)) {
        // With records at 1000, 1000, 2000 and 2000 ms, the third waits in next_; the fourth
        // passes on the epoch of 1000, starts one with the third and joins it.
        begin_next_epoch();
        if (!join(record)) next_ = record;
    }
}

void TextEpochs::flush() {
    begin_next_epoch();
    // The last epoch goes out without the spacing test, and epoch_ is left empty, so a second
    // flush passes on nothing.
    if (!epoch_.empty()) sink_(std::exchange(epoch_, {}));
}

bool TextEpochs::join(const TextObservation& record) {
    if (epoch_.empty()) return false;
    const std::int64_t earlier_by = epoch_.front().code.receive_ms - record.code.receive_ms;
    // Records may be 0 to 99 ms earlier than the first of the epoch, but not later.
    if (earlier_by < 0 || earlier_by >= kLeastSpacingMs) return false;
    // A record beyond the capacity is dropped but still counts as joined, so it does not start an
    // epoch.
    if (std::ssize(epoch_) < obs::kMaxCapacity) epoch_.push_back(record);
    next_.reset();
    return true;
}

void TextEpochs::begin_next_epoch() {
    if (!next_) return;
    const std::int64_t now = next_->code.receive_ms;
    // The absolute difference lets epochs through when the time jumps back at the end of the week.
    // An epoch that comes too soon is overwritten below.
    if (!epoch_.empty() && (!last_passed_on_ms_ || std::abs(now - *last_passed_on_ms_) >= kLeastSpacingMs)) {
        last_passed_on_ms_ = now;
        sink_(epoch_);
    }
    epoch_.assign(1, *next_);
    next_.reset();
}

}  // namespace decoder::magnavox
