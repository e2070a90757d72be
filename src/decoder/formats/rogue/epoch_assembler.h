#pragma once

#include <functional>
#include <optional>

#include "decoder/formats/rogue/records.h"

namespace decoder::rogue {

/// Gathers consecutive observations of the same time into epochs, whose times count from the start of the first
/// one's week.
///
/// An observation with a new time ends its predecessors' epoch only when the next one does not return to it. So one
/// damaged time costs that observation, and not the rest of its epoch.
class EpochAssembler {
public:
    using Sink = std::function<void(const obs::ObsRecord&)>;

    /// Times that differ by at most `tolerance_s` are those of one epoch.
    EpochAssembler(const obs::OBSERVATION_HEADER& header, double tolerance_s, Sink sink)
        : tolerance_(tolerance_s), sink_(std::move(sink)), epoch_(header) {}

    /// An impossible time or satellite, or a satellite that its epoch already holds, is left out.
    void add(const Observation& observation);

    /// Takes an observation with a new time at its word, so that all added so far are passed on or in the open epoch.
    void settle();

    /// Passes on the open epoch too.
    void flush();

    bool has_open_epoch() const { return !epoch_.slots.empty(); }

    /// The week that the times count from; unset until an observation has come.
    int week() const { return week_; }

    /// The time nearest to the open epoch that has these seconds of week.
    double near_open_epoch(double seconds_of_week) const;

private:
    double time_of(const GpsEpoch& time) const;
    bool joins_open_epoch(const Observation& observation);

    double tolerance_;
    Sink sink_;
    obs::ObsRecord epoch_;
    GpsEpoch open_time_;                   ///< of `epoch_`, as its first observation states it
    std::optional<Observation> newcomer_;  ///< has a new time that nothing confirms yet
    int week_ = obs::kUnsetWeek;
    bool week_is_fixed_ = false;  ///< an epoch has been passed on
};

}  // namespace decoder::rogue
