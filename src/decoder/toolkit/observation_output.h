#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "decoder/toolkit/output_name.h"
#include "obs/epoch_sequencer.h"
#include "obs/obs_writer.h"

namespace decoder {

/// What differs between the formats in making an observation file.
struct OutputRules {
    const char* temporary_name = "TMP@@OBS";
    DecodeResult when_not_created = DEC_ERR_CREATE_OBS;
    /// A slope height of zero is no slope height: the flag is left out of the written header.
    bool slope_needs_height = false;
    /// `param_interval` is the time from the file's first epoch to its last.
    bool span_in_param_interval = false;
    /// Splitting costs no epoch: each piece that holds one is kept however short it is, and no file without one.
    bool keep_short_pieces = false;
    /// The decoder finishes its files itself: the files that end before `close`, at a run of epochs that goes back
    /// in time, beyond what one header spans or at `split`, are kept for it (see `take_pieces`).
    bool keeps_pieces = false;
};

/// A complete observation file that has no final name yet.
struct ClosedObservations {
    obs::OBSERVATION_HEADER header;
    platform::PendingFile file;
    std::int64_t epochs = 0;
    int weeks_on = 0;  ///< from the week of the output's header to that of this file
    /// The recording has times that date it, and none lies near the file's first or last epoch: the file follows
    /// the epochs before it across a pause, and may be a week off.
    bool undated = false;
    /// Dated but for the epochs after a pause that only the codes told (see `pause_by_codes`): they may be a week off.
    bool undated_after_pause = false;
};

/// Warns that the file published at `path` may be a week off, where `closed` is undated.
void tell_if_undated(DecodeRun& run, const std::string& input_path, const ClosedObservations& closed,
                     const std::string& path);

/// Where a decoder puts its records: it owns the temporary file, sees every epoch and keeps the header true.
///
/// The decoder describes the receiver and the point in `header`, which is read when a file is closed. It leaves
/// `tracks`, `start`, `end` and, unless its format has a rule for it, `interval` alone: see obs::ObsWriter::complete.
/// It need not screen its epochs either: see obs::EpochSequencer. All times count from the start of
/// `header.gps_week`, also after a split; a later file is moved to its own week here.
///
/// Every operation may throw Failure. Whatever has not been finished is removed by the destructor.
class ObservationOutput {
public:
    ObservationOutput(DecodeRun& run, const std::string& input_path, obs::OBSERVATION_HEADER& header,
                      const OutputRules& rules = {});

    void write(const obs::ObsRecord& epoch);
    void write(const obs::NavRecord& position) { sequencer_.write(position); }
    void write(const obs::EventRecord& event) { sequencer_.write(event); }

    /// Whether the present file can take an epoch at `time`, which counts from the start of `header.gps_week`.
    bool can_take(double time) const;

    /// Continues seconds of week past the end of the week, for formats whose records do not name their week.
    double run_on(double seconds_of_week) const { return sequencer_.run_on(seconds_of_week); }

    /// Where the orbits heard tell that the seconds of the week ran on across a pause of whole weeks: see
    /// obs::EpochSequencer::move_on.
    void move_on(int weeks, bool with_latest = false) { sequencer_.move_on(weeks, with_latest); }

    /// The epochs after a pause wait for the orbits that tell their week: see obs::EpochSequencer::begin_pause.
    void begin_pause() { sequencer_.begin_pause(); }
    void end_pause(std::optional<double> next_time = std::nullopt) { sequencer_.end_pause(next_time); }
    bool waits_after_pause() const { return sequencer_.waits_after_pause(); }

    /// The orbits moved the count on at an epoch that nothing else shows a pause before: the epochs up to the one at
    /// `time`, since the orbits last told their week, may be a week off, and so their file is told.
    void doubt_week_before(double time) { doubted_weeks_.push_back(time); }

    /// The epoch at `time` follows a pause of about a week that only the codes told (see RangeJumps): where nothing
    /// in the recording dates it, its file is told as one that may be a week off.
    void pause_by_codes(double time) { pauses_by_codes_.push_back(time); }

    /// A time that dates the recording, counted as the epochs' are: see obs::EpochSequencer::date_by.
    void date_by(double time) { sequencer_.date_by(time); }
    const obs::DatingTimes& dating() const { return sequencer_.dating(); }

    /// Finishes the present file under a session name, without companions, and begins the next, whose first record
    /// is at about `next_time`.
    void split(double next_time);

    /// The same for a decoder that names its files itself: gives the present one.
    ClosedObservations cut(double next_time);

    /// Finishes the last file and its companions. Gives its path; an empty text when it was too small to keep.
    std::string finish(const Companions& companions = {}, NameMode mode = NameMode::kSession);

    /// Instead of `finish`, for a decoder that reads its output again or names it itself.
    ClosedObservations close();

    /// Under OutputRules::keeps_pieces, the files before the one that `close` gives, oldest first.
    std::vector<ClosedObservations> take_pieces() { return std::exchange(pieces_, {}); }

    /// What the failure says when the recording has no week or no position.
    MissingReasons& missing() { return name_.missing; }
    const MissingReasons& missing() const { return name_.missing; }

    /// Tells, with its own, what a sequencer in front of this output left out and began for their times.
    void add_sequenced(const obs::EpochSequencer& sequencer) {
        add_left_out(sequencer.left_out(), sequencer.strays());
        runs_back_elsewhere_ += sequencer.runs_back();
        runs_on_elsewhere_ = runs_on_elsewhere_ || sequencer.runs_on();
    }

    /// The decoder counts the epochs that it writes from now on from the start of a week `weeks` after the one that it
    /// counted the epoch written last from: should that one be left out as a stray, it is named by its own count.
    void count_anew(int weeks) {
        if (last_written_) recounted_.emplace_back(*last_written_, weeks);
    }

    /// Tells, with its own, `epochs` that the decoder left out for their times, the first of them stray at `strays`.
    void add_left_out(std::int64_t epochs, const std::vector<double>& strays) {
        left_out_elsewhere_ += epochs;
        strays_elsewhere_.insert(strays_elsewhere_.end(), strays.begin(), strays.end());
    }

private:
    /// The far side of the sequencer: writes the confirmed records into the present file.
    class FileSink final : public obs::RecordSink {
    public:
        explicit FileSink(ObservationOutput& output) : output_(output) {}
        void write(const obs::ObsRecord& epoch) override;
        void write(const obs::NavRecord& position) override;
        void write(const obs::EventRecord& event) override;
        void begin_run_back(double time) override { output_.next_file(time); }
        bool can_take(double time) const override { return output_.can_take(time); }

    private:
        template <class Record>
        void write_shifted(Record record);

        ObservationOutput& output_;
        obs::ObsRecord shifted_;
    };

    void begin_file(double first_time);
    bool date_file();
    bool has_undated_pause() const;
    bool has_undated_stretch() const;
    void note_stretch(double time_in_file);
    ClosedObservations close_file();
    void next_file(double first_time);
    void begin_next_file(double first_time);
    std::string publish_file(ClosedObservations closed, const Companions& companions, NameMode mode) const;
    void tell_left_out() const;

    DecodeRun& run_;
    obs::OBSERVATION_HEADER& header_;
    std::string input_path_;
    OutputRules rules_;
    OutputName name_;
    std::optional<platform::PendingFile> file_;
    std::optional<obs::ObsWriter> writer_;
    int weeks_on_ = 0;  ///< from `header_.gps_week` to the week of the present file
    bool was_split_ = false;
    std::vector<double> pauses_by_codes_;
    std::vector<double> doubted_weeks_;
    /// The first and last time in the present file of each stretch between pauses of more than a day.
    std::vector<std::pair<double, double>> stretches_;
    std::vector<ClosedObservations> pieces_;
    std::int64_t left_out_elsewhere_ = 0;
    std::vector<double> strays_elsewhere_;
    std::optional<double> last_written_;             ///< the time of the epoch written last
    std::vector<std::pair<double, int>> recounted_;  ///< epochs, and the weeks that the count moved on after them
    std::int64_t runs_back_elsewhere_ = 0;
    bool runs_on_elsewhere_ = false;
    FileSink sink_{*this};
    obs::EpochSequencer sequencer_{sink_, obs::EpochSequencer::Sink::kRecording};
};

}  // namespace decoder
