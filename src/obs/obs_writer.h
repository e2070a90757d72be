#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>

#include "obs/records.h"

namespace obs {

/// Writes a ".obs" file that can be read back whole: it sees every epoch and makes the header agree with them.
///
/// An epoch that the reader would reject is not written. Put an EpochSequencer in front when times may be damaged.
/// The layout of the first epoch is that of the file.
class ObsWriter final : public RecordSink {
public:
    /// `file` is open at its start and stays the caller's. Room is left for the header.
    explicit ObsWriter(std::FILE* file);

    void write(const ObsRecord& epoch) override;
    void write(const NavRecord& position) override;
    /// Events of unknown kinds are left out.
    void write(const EventRecord& event) override;

    /// Whether a header's span can reach this time.
    static bool can_hold(double time) { return time >= kMinStart && time <= kMaxEnd; }

    /// Corrects `header` where it is not true of the epochs written:
    /// - `tracks` and the observable counts are replaced, and `num_channels` makes room for the largest epoch;
    /// - `start` and `end` are set when they are unset or do not cover the epochs;
    /// - `interval` becomes the smallest spacing when it is unset or the file would be rejected with it;
    /// - a position or an eccentricity that cannot be valid is cleared.
    void complete(OBSERVATION_HEADER& header) const;

    /// Completes the header, writes it and flushes the stream. False when this or any earlier write failed.
    [[nodiscard]] bool finish(OBSERVATION_HEADER& header);

    /// False once a write has failed.
    bool ok() const { return ok_; }

    std::int64_t epochs() const { return epochs_; }
    /// 0 while there is no epoch.
    double first_time() const { return first_time_; }
    double last_time() const { return last_time_; }
    /// Infinite while there are fewer than two epochs.
    double smallest_spacing() const { return smallest_spacing_; }

private:
    void count(const ObsRecord& epoch);
    float true_interval(const OBSERVATION_HEADER& header) const;

    std::FILE* file_;
    bool ok_;
    ObsRecord epoch_;
    SlotLayout layout_;
    std::int64_t epochs_ = 0;
    double first_time_ = 0;
    double last_time_ = 0;
    double smallest_spacing_ = std::numeric_limits<double>::infinity();
    int largest_epoch_ = 0;
    std::array<std::uint16_t, MAX_OBS_SAT> tracks_{};
};

}  // namespace obs
