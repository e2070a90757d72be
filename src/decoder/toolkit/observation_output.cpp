#include "decoder/toolkit/observation_output.h"

#include <algorithm>
#include <cmath>

#include "io/narrow.h"
#include "obs/calendar.h"
#include "platform/format.h"
#include "platform/path.h"

namespace decoder {
namespace {

/// No recording spans this many weeks.
constexpr double kWildTime = 2 * obs::kMaxWeek * obs::kSecondsPerWeek;

}  // namespace

ObservationOutput::ObservationOutput(DecodeRun& run, const std::string& input_path, obs::OBSERVATION_HEADER& header,
                                     const OutputRules& rules)
    : run_(run), header_(header), input_path_(input_path), rules_(rules), name_(run, input_path) {
    begin_file(0);
}

void ObservationOutput::write(const obs::ObsRecord& epoch) {
    if (std::abs(epoch.time) >= kWildTime) return;
    last_written_ = epoch.time;
    sequencer_.write(epoch);
}

void ObservationOutput::split(double next_time) {
    sequencer_.restart();
    next_file(next_time);
}

ClosedObservations ObservationOutput::cut(double next_time) {
    sequencer_.restart();
    ClosedObservations closed = close_file();
    begin_next_file(next_time);
    return closed;
}

std::string ObservationOutput::finish(const Companions& companions, NameMode mode) {
    return publish_file(close(), companions, mode);
}

ClosedObservations ObservationOutput::close() {
    sequencer_.flush();
    ClosedObservations closed = close_file();
    tell_left_out();
    return closed;
}

void ObservationOutput::tell_left_out() const {
    const std::string left_out = obs::EpochSequencer::left_out_text(sequencer_.left_out() + left_out_elsewhere_);
    std::vector<double> strays = strays_elsewhere_;
    for (double stray : sequencer_.strays()) {
        for (const auto& [time, weeks] : recounted_) {
            if (std::abs(stray - time) < obs::kSameTime) stray -= weeks * obs::kSecondsPerWeek;
        }
        strays.push_back(stray);
    }
    if (!left_out.empty())
        run_.warn(input_path_, left_out + obs::EpochSequencer::strays_text(
                                              strays, header_.gps_week > 0 ? header_.gps_week : obs::kUnsetWeek));
    const std::int64_t runs = sequencer_.runs_back() + runs_back_elsewhere_;
    if (runs == 0) return;
    std::string text = obs::EpochSequencer::runs_back_text(runs);
    // The week of such times is reckoned from the epochs before them, unless something dates them.
    if ((sequencer_.runs_on() || runs_on_elsewhere_) && sequencer_.dating().empty()) {
        text +=
            ": the receiver does not record the week, so after a pause of more than half a week such a run is "
            "dated a week early";
    }
    run_.warn(input_path_, text);
}

void ObservationOutput::begin_file(double first_time) {
    writer_.reset();
    file_.reset();
    file_ = create_temporary(input_path_, rules_.temporary_name, rules_.when_not_created);
    writer_.emplace(file_->stream());
    stretches_.clear();
    weeks_on_ = std::abs(first_time) < kWildTime ? io::saturate<int>(std::floor(first_time / obs::kSecondsPerWeek)) : 0;
}

/// Where neither the first nor the last epoch of the file lies near a time that dates the recording, but a week
/// before or after the last one does, the file is moved by that week: a Trimble companion holds only the latest orbit
/// of each satellite, and so dates the last day of a recording whose records set its week wrong.
/// Gives whether the file is undated even so.
bool ObservationOutput::date_file() {
    const obs::DatingTimes& dating = sequencer_.dating();
    if (dating.empty() || writer_->epochs() == 0) return false;
    const double offset = weeks_on_ * obs::kSecondsPerWeek;
    const double last = writer_->last_time() + offset;
    if (dating.dates(writer_->first_time() + offset, obs::kOnTheAir) || dating.dates(last, obs::kOnTheAir)) {
        return false;
    }
    const double moved = dating.moved(last);
    weeks_on_ += static_cast<int>(std::round((moved - last) / obs::kSecondsPerWeek));
    return moved == last;
}

/// Whether the present file holds an epoch after a pause that only the codes told, and nothing dates it.
bool ObservationOutput::has_undated_pause() const {
    const double offset = weeks_on_ * obs::kSecondsPerWeek;
    const double first = writer_->first_time() + offset - obs::kSameTime;
    const double last = writer_->last_time() + offset + obs::kSameTime;
    const auto in_file = [&](double time) { return time >= first && time <= last; };
    if (std::any_of(doubted_weeks_.begin(), doubted_weeks_.end(), in_file)) return true;
    return !sequencer_.dating().empty() &&
           std::any_of(pauses_by_codes_.begin(), pauses_by_codes_.end(),
                       [&](double time) { return in_file(time) && !sequencer_.dating().dates(time, obs::kOnTheAir); });
}

/// Whether, in a recording that has times that date it, the present file holds a stretch whose first and last epochs
/// no such time lies near: after a pause of more than a day it follows the epochs before or after it, which may lie a
/// week further, as where a companion holds the orbits of the last stretch alone.
bool ObservationOutput::has_undated_stretch() const {
    const obs::DatingTimes& dating = sequencer_.dating();
    if (dating.empty() || stretches_.size() < 2) return false;
    const double offset = weeks_on_ * obs::kSecondsPerWeek;
    return std::any_of(stretches_.begin(), stretches_.end(), [&](const std::pair<double, double>& stretch) {
        return !dating.dates(stretch.first + offset, obs::kOnTheAir) &&
               !dating.dates(stretch.second + offset, obs::kOnTheAir);
    });
}

void ObservationOutput::note_stretch(double time_in_file) {
    if (!stretches_.empty() && time_in_file - stretches_.back().second <= obs::kSecondsPerDay) {
        stretches_.back().second = time_in_file;
    } else {
        stretches_.emplace_back(time_in_file, time_in_file);
    }
}

void tell_if_undated(DecodeRun& run, const std::string& input_path, const ClosedObservations& closed,
                     const std::string& path) {
    if (path.empty()) return;
    const std::string name(platform::file_name(path));
    if (closed.undated)
        run.warn(input_path, name + ": nothing in the recording dates its epochs, so they may be a week off");
    if (closed.undated_after_pause) {
        run.warn(input_path, name +
                                 ": nothing in the recording dates its epochs after a pause of about a week, so "
                                 "they may be a week off");
    }
}

ClosedObservations ObservationOutput::close_file() {
    const bool undated = date_file() || (writer_->epochs() > 0 && has_undated_stretch());
    const bool undated_after_pause = !undated && writer_->epochs() > 0 && has_undated_pause();
    obs::OBSERVATION_HEADER header = header_;
    if (header.gps_week >= 0 && header.gps_week != obs::kUnsetWeek) {
        header.gps_week = io::saturate<std::int16_t>(header.gps_week + weeks_on_);
        // A file of a later week could not be read again, nor its RINEX dated.
        const double last_week = header.gps_week + std::floor(writer_->last_time() / obs::kSecondsPerWeek);
        if (last_week > obs::kMaxWeek) throw Failure(DEC_ERR_WEEK_OUT_OF_RANGE);
    }
    if (rules_.slope_needs_height && header.hen[0] == 0) header.ident &= static_cast<std::uint16_t>(~obs::kSlopeHeight);
    if (rules_.span_in_param_interval) {
        header.param_interval = static_cast<float>(writer_->last_time() - writer_->first_time());
    }
    if (!writer_->finish(header) || !file_->close()) throw Failure(DEC_ERR_WRITE_OBS);
    return {header, std::move(*file_), writer_->epochs(), weeks_on_, undated, undated_after_pause};
}

void ObservationOutput::next_file(double first_time) {
    was_split_ = true;
    if (rules_.keeps_pieces) {
        pieces_.push_back(close_file());
    } else {
        publish_file(close_file(), {}, NameMode::kSession);
    }
    begin_next_file(first_time);
}

void ObservationOutput::begin_next_file(double first_time) {
    header_.start = obs::kUnsetStart;
    header_.end = obs::kUnsetEnd;
    begin_file(first_time);
}

std::string ObservationOutput::publish_file(ClosedObservations closed, const Companions& companions,
                                            NameMode mode) const {
    const bool is_empty = rules_.keep_short_pieces && closed.epochs == 0;
    std::string path =
        name_.finish_outputs(closed.header, is_empty ? nullptr : &closed.file, companions, mode,
                             rules_.keep_short_pieces && was_split_ ? ShortFile::kKeep : ShortFile::kDrop);
    tell_if_undated(run_, input_path_, closed, path);
    return path;
}

bool ObservationOutput::can_take(double time) const {
    return obs::ObsWriter::can_hold(time - weeks_on_ * obs::kSecondsPerWeek);
}

void ObservationOutput::FileSink::write(const obs::ObsRecord& epoch) {
    // One header spans little more than two weeks; a recording that goes on longer continues in another file.
    const auto time_in_file = [&] { return epoch.time - output_.weeks_on_ * obs::kSecondsPerWeek; };
    if (!output_.can_take(epoch.time)) output_.next_file(epoch.time);

    const std::int64_t written = output_.writer_->epochs();
    if (output_.weeks_on_ == 0) {
        output_.writer_->write(epoch);
    } else {
        shifted_ = epoch;
        shifted_.time = time_in_file();
        output_.writer_->write(shifted_);
    }
    if (!output_.writer_->ok()) throw Failure(DEC_ERR_WRITE_OBS);
    if (output_.writer_->epochs() > written) output_.note_stretch(time_in_file());
}

template <class Record>
void ObservationOutput::FileSink::write_shifted(Record record) {
    record.ref_time -= output_.weeks_on_ * obs::kSecondsPerWeek;
    output_.writer_->write(record);
}

void ObservationOutput::FileSink::write(const obs::NavRecord& position) {
    write_shifted(position);
}

void ObservationOutput::FileSink::write(const obs::EventRecord& event) {
    write_shifted(event);
}

}  // namespace decoder
