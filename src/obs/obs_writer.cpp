/*
 * Writes records behind a zeroed placeholder header and gathers meanwhile what the real header
 * must say: layout, time span, smallest spacing and satellite counts. finish() completes the
 * caller's header from these and writes it over the placeholder. One failed write turns ok_ false
 * for good, and later writes are skipped.
 */
#include "obs/obs_writer.h"

#include <algorithm>
#include <bitset>
#include <cmath>

#include "obs/epoch_sequencer.h"
#include "obs/raw_file.h"

namespace obs {
namespace {

/// A file of one epoch has no spacing, but its header needs an interval.
constexpr float kSingleEpochInterval = 1.0F;

}  // namespace

ObsWriter::ObsWriter(std::FILE* file) : file_(file), ok_(OBSERVATION_HEADER().write(file)) {}

void ObsWriter::write(const ObsRecord& epoch) {
    // can_hold is false for NaN. The second test drops repeated times and steps back, measured
    // from the last epoch that was counted.
    if (!can_hold(epoch.time) || (epochs_ > 0 && epoch.time <= last_time_ + kSameTime)) return;
    // If the first epoch loses all its slots below, epochs_ stays 0 and the next epoch sets the
    // layout anew.
    if (epochs_ == 0) layout_ = epoch.layout;
    epoch_ = epoch;
    epoch_.layout = layout_;
    epoch_.drop_unreadable_slots();
    if (epoch_.slots.empty()) return;
    ok_ = ok_ && epoch_.write(file_);
    count(epoch_);
}

void ObsWriter::write(const NavRecord& position) {
    ok_ = ok_ && position.write(file_);
}

void ObsWriter::write(const EventRecord& event) {
    if (event.event_type <= EVENT_NEW_POINT) ok_ = ok_ && event.write(file_);
}

void ObsWriter::count(const ObsRecord& epoch) {
    if (epochs_++ == 0) {
        first_time_ = epoch.time;
    } else {
        smallest_spacing_ = std::min(smallest_spacing_, epoch.time - last_time_);
    }
    last_time_ = epoch.time;
    largest_epoch_ = std::max(largest_epoch_, epoch.num_sats());

    std::bitset<MAX_OBS_SAT> counted;
    for (const ObsSlot& slot : epoch.slots) {
        // Satellite numbers must lie in 1 to MAX_OBS_SAT. A satellite with two slots in one epoch
        // counts once, and the total stops at 65535 instead of wrapping.
        const std::size_t index = slot.satellite - 1U;
        if (!counted[index] && tracks_[index] < UINT16_MAX) ++tracks_[index];
        counted[index] = true;
    }
}

float ObsWriter::true_interval(const OBSERVATION_HEADER& header) const {
    // The margin keeps the reader's own rounding on the safe side.
    const bool readable = header.interval - ObsRawFile::kTimeTolerance < smallest_spacing_ - kSameTime;
    const double most_tracked = *std::max_element(tracks_.begin(), tracks_.end());
    // kUnsetInterval, 1e10, exceeds kMaxInterval, so an unset interval is replaced too. The test
    // above 0 comes before the division in max_tracks.
    if (header.interval > 0 && header.interval <= kMaxInterval && readable && most_tracked <= max_tracks(header)) {
        return header.interval;
    }
    if (std::isinf(smallest_spacing_)) return kSingleEpochInterval;
    return std::min(static_cast<float>(smallest_spacing_), kMaxInterval);
}

void ObsWriter::complete(OBSERVATION_HEADER& header) const {
    header.tracks = tracks_;
    if (!is_valid_position(header.position)) header.position = {};
    if (!is_valid_eccentricity(header.hen)) header.hen = {};

    // The unset values 700000 and 0 are themselves times that can_hold accepts, so they need their
    // own test.
    const bool has_start = header.start != kUnsetStart && can_hold(header.start);
    const bool has_end = header.end != kUnsetEnd && can_hold(header.end);
    if (epochs_ > 0) {
        header.num_code = static_cast<std::uint16_t>(layout_.num_code);
        header.num_carrier = static_cast<std::uint16_t>(layout_.num_carrier);
        header.num_doppler = static_cast<std::uint16_t>(layout_.num_doppler);
        if (largest_epoch_ > ObsRecord(header).capacity)
            header.num_channels = static_cast<std::uint16_t>(largest_epoch_);
        // A usable span is only ever widened: 0 to 3600 with epochs from 600 to 4200 becomes 0 to
        // 4200.
        header.start = has_start ? std::min(header.start, first_time_) : first_time_;
        header.end = has_end ? std::max(header.end, last_time_) : last_time_;
    } else {
        if (!has_start) header.start = 0;
        if (!has_end || header.end < header.start) header.end = header.start;
    }
    // Comes last because max_tracks uses the start and end settled above.
    header.interval = true_interval(header);
}

// Must be the last call: it leaves the stream just behind the header, where another record would
// overwrite the first. fflush brings failures of buffered writes into the result.
bool ObsWriter::finish(OBSERVATION_HEADER& header) {
    complete(header);
    ok_ = ok_ && platform::seek(file_, 0) && header.write(file_) && std::fflush(file_) == 0;
    return ok_;
}

}  // namespace obs
