#pragma once

#include <optional>
#include <vector>

#include "decoder/toolkit/observation_output.h"

namespace decoder::rogue {

/// Writes the epochs of a recording and begins a new file after each gap. It stands behind an obs::EpochSequencer,
/// so that a stray time splits nothing.
class SessionWriter final : public obs::RecordSink {
public:
    /// The text format splits only when its gap limit exceeds the recording interval.
    enum class Split { kAtEveryGap, kAboveInterval };

    SessionWriter(const DecodeJob& job, DecodeRun& run, const obs::OBSERVATION_HEADER& header, Split split);

    /// Says what holds from the next epoch on. If that epoch begins a new file, the present one keeps its own site.
    void describe(const obs::OBSERVATION_HEADER& header, const obs::FixedText<5>& site);

    /// The week that the times of the records count from.
    void set_first_week(int week) { first_week_ = week; }

    void write(const obs::ObsRecord& epoch) override;
    void write(const obs::NavRecord& position) override;
    void write(const obs::EventRecord& event) override { output_.write(event); }
    /// Begins a new file, as a gap does.
    void begin_run_back(double time) override;
    bool can_take(double time) const override { return output_.can_take(time); }

    /// The week in which the present file begins.
    int week() const;

    /// Finishes the last file with the latest description. `sequencer` stands in front of this.
    void finish(const Companions& companions, const obs::EpochSequencer& sequencer);

private:
    bool is_gap(double step) const;
    void begin_file(double time);
    void write_early_positions();
    void adopt_description();
    void complete_header();
    /// After a pause of days the orbits held may be those heard after it, which serve no epoch before it.
    enum class Orbits { kOfItsDay, kAny };
    /// The position that `epoch` fixes with the orbits held now.
    std::optional<obs::Xyz> fix_of(const obs::ObsRecord& epoch, Orbits orbits) const;

    int gap_limit_;
    Split split_;
    obs::OBSERVATION_HEADER described_;
    obs::OBSERVATION_HEADER header_;  ///< of the present file
    ObservationOutput output_;
    obs::ObsRecord epoch_;
    obs::ObsRecord epoch_for_fix_;                 ///< the last one with enough satellites
    std::optional<obs::Xyz> early_fix_;            ///< of the present file's first epoch that gave one
    std::vector<obs::NavRecord> early_positions_;  ///< from beyond a gap, ahead of the epoch that will split there
    int first_week_ = obs::kUnsetWeek;
    std::optional<double> last_time_;
    double file_start_ = 0;
    double interval_ = obs::kUnsetInterval;  ///< of the whole recording so far
};

}  // namespace decoder::rogue
