// The second pass: a solution for each epoch, and the ".obs" file.

#include <string>
#include <vector>

#include "converter/orbit/gps_time.h"
#include "converter/passes/conversion.h"
#include "converter/passes/epoch_measurements.h"
#include "converter/passes/obs_output.h"
#include "converter/passes/raw_input.h"
#include "platform/format.h"
#include "platform/path.h"

namespace converter {
namespace {

/// For the epochs that the position solver found no solution for, which are not written.
std::string unsolved_text(std::int64_t epochs) {
    if (epochs == 1) return "1 epoch left out: no position could be fixed from its codes";
    return std::to_string(epochs) + " epochs left out: no position could be fixed from their codes";
}

class Converter {
public:
    Converter(Conversion& job, const RawInput& input, std::FILE* file, obs::OBSERVATION_HEADER& header)
        : job_(job), data_(job.conversion), input_(input), file_(file), header_(header) {
        epoch_.restart = true;
    }

    /// Until the fix there is no output, and only epochs count.
    void take(RecordType type, std::string_view record) {
        if (type == RECORD_OBS) {
            if (!is_stray() && input_.decode_epoch(record, raw_) != 0) take_epoch();
        } else if (type == RECORD_SITE && output_) {
            if (input_.decoder->DecodeSite(record, site_)) output_->add_site(site_);
        } else if (type == RECORD_ANTENNA_HEIGHT && output_) {
            if (input_.decoder->DecodeAntennaHeight(record, site_)) job_.antenna_height = site_.value;
        }
    }

    std::int64_t epochs_read() const { return epochs_read_; }
    bool write_failed() const { return output_ && !output_->ok(); }

    DecodeResult finish(const Progress& progress) {
        if (!output_) return DEC_ERR_NO_EPHEMERIS_DATA;
        const DecodeResult result = output_->finish(solver_.xyz());
        if (result != DEC_OK) return result;
        std::vector<double> strays;
        for (const StrayEpoch& stray : data_.strays) strays.push_back(stray.time);
        strays.insert(strays.end(), output_->strays().begin(), output_->strays().end());
        const std::int64_t left_out = output_->left_out() + static_cast<std::int64_t>(data_.strays.size());
        // The strays' times are continuous GPS seconds.
        if (left_out > 0) {
            progress.warn(obs::EpochSequencer::left_out_text(left_out) + obs::EpochSequencer::strays_text(strays, 0));
        }
        if (output_->runs_back() > 0) progress.warn(obs::EpochSequencer::runs_back_text(output_->runs_back()));
        if (unsolved_ > 0) progress.warn(unsolved_text(unsolved_));
        return result;
    }

private:
    /// Counts the observation record, and tells whether the scan found it a stray. The stray is not even decoded, so
    /// that nothing that a decoder carries from one epoch to the next comes from it.
    bool is_stray() {
        const std::int64_t record = records_++;
        if (next_stray_ == data_.strays.size() || data_.strays[next_stray_].record != record) return false;
        ++next_stray_;
        return true;
    }

    void take_epoch() {
        if (epochs_read_++ == 0) return data_.SetFirstEpoch(raw_);
        data_.SetNextEpoch(raw_);
        if (!solver_.Solve(data_)) {
            ++unsolved_;
            epoch_.restart = true;
            return;
        }
        if (!output_) {
            data_.settings.first_epoch = solver_.time;
            data_.settings.approx_xyz = solver_.xyz();
            output_.emplace(file_, header_, data_, job_.raw_path, job_.obs_path, job_.more_files);
        }
        builder_.BuildEpochMeasurements(data_, solver_, epoch_);
        output_->add_epoch(epoch_, data_.current);
        epoch_.restart = false;
    }

    Conversion& job_;
    CConversionData& data_;
    const RawInput& input_;
    std::FILE* file_;
    obs::OBSERVATION_HEADER& header_;

    std::int64_t records_ = 0;  ///< of observations
    std::size_t next_stray_ = 0;
    std::int64_t epochs_read_ = 0;
    std::int64_t unsolved_ = 0;  ///< epochs without a solution, which are not written
    CRawRec raw_;
    CSiteRecord site_;  ///< keeps the last antenna height for the sites that follow
    CPositionSolver solver_;
    MeasurementBuilder builder_;
    CRinexEpoch epoch_;
    std::optional<ObsOutput> output_;
};

}  // namespace

DecodeResult Conversion::ConvertPass(std::FILE* obs_file, obs::OBSERVATION_HEADER& header, std::int64_t epochs,
                                     const Progress& progress) {
    const std::optional<RawInput> input = RawInput::open(format_index, raw_path, single_only);
    if (!input) return DEC_ERR_OPEN_OBS;
    Converter converter(*this, *input, obs_file, header);

    const std::string text = "Converting \"" + std::string(platform::file_name(raw_path)) + "\" -> OBS";
    std::int64_t next_report = epochs / 10;
    std::string_view record;
    for (RecordType type{}; (type = input->file->ReadRecord(record)) != RECORD_END;) {
        if (progress.cancelled()) return DEC_USER_ABORT;
        if (converter.epochs_read() > next_report) {
            const double done =
                std::min(1.0, static_cast<double>(converter.epochs_read()) / static_cast<double>(epochs));
            progress.report(input->scan_share + done * (1 - input->scan_share), text.c_str());
            next_report += epochs / 20;
        }
        converter.take(type, record);
        if (converter.write_failed()) return DEC_ERR_WRITE_OBS;
    }
    return converter.finish(progress);
}

}  // namespace converter
