// The second pass: a solution for each epoch, and the ".obs" file.

#include "converter/passes/conversion.h"
#include "converter/passes/epoch_measurements.h"
#include "converter/passes/obs_output.h"
#include "converter/passes/raw_input.h"
#include "platform/path.h"

namespace converter {
namespace {

class Converter {
public:
    Converter(Conversion& job, const RawInput& input, std::FILE* file, obs::OBSERVATION_HEADER& header)
        : job_(job), data_(job.conversion), input_(input), file_(file), header_(header) {
        epoch_.restart = true;
    }

    /// Until the fix there is no output, and only epochs count.
    void take(RecordType type, std::string_view record) {
        if (type == RECORD_OBS) {
            if (input_.decode_epoch(record, raw_) != 0) take_epoch();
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
        if (result == DEC_OK) {
            if (const std::string left_out = obs::EpochSequencer::left_out_text(output_->left_out()); !left_out.empty())
                progress.warn(left_out);
        }
        return result;
    }

private:
    void take_epoch() {
        if (epochs_read_++ == 0) return data_.SetFirstEpoch(raw_);
        data_.SetNextEpoch(raw_);
        if (!solver_.Solve(data_)) {
            epoch_.restart = true;
            return;
        }
        if (!output_) {
            data_.settings.first_epoch = solver_.time;
            data_.settings.approx_xyz = solver_.xyz();
            output_.emplace(file_, header_, data_, job_.raw_path, job_.obs_path);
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

    std::int64_t epochs_read_ = 0;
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
