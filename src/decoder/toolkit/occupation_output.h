#pragma once

#include <string>
#include <string_view>

#include "decoder/toolkit/observation_output.h"
#include "decoder/toolkit/recording_week.h"

namespace decoder {

/// An ObservationOutput for a format that lists its occupations by time, apart from its epochs. A subclass matches
/// the two. It sees only the epochs that are going to be written, so a stray time cannot end an occupation early.
class OccupationOutput : private obs::RecordSink {
public:
    /// The site of an epoch between two occupations.
    static constexpr std::string_view kNoSite = "????";

    OccupationOutput(DecodeRun& run, const std::string& input_path, obs::OBSERVATION_HEADER& header,
                     const OutputRules& rules)
        : output_(run, input_path, header, rules), week_(header, sequencer_) {}

    RecordingWeek& week() { return week_; }

    /// Takes an epoch, a position or an event.
    template <class Record>
    void add(const Record& record) {
        sequencer_.write(record);
    }

    /// Finishes the last file and its companions under a session name.
    void finish(const Companions& companions);

    static obs::EventRecord new_point_event(double time, std::string_view name, float antenna_height);

protected:
    /// Names the epoch's site and writes the epoch, with the events that go with it, to `output`.
    virtual void occupy(obs::ObsRecord& epoch) = 0;
    ObservationOutput& output() { return output_; }

private:
    void write(const obs::ObsRecord& epoch) override;
    void write(const obs::NavRecord& position) override { output_.write(position); }
    void write(const obs::EventRecord& event) override { output_.write(event); }
    void begin_run_back(double time) override { output_.split(time); }
    bool can_take(double time) const override { return output_.can_take(time); }

    ObservationOutput output_;
    obs::EpochSequencer sequencer_{*this, obs::EpochSequencer::Sink::kRecording};
    RecordingWeek week_;
    obs::ObsRecord epoch_;
};

}  // namespace decoder
