#include "decoder/formats/varnel/varnel_qtrn_decoder.h"

#include <exception>
#include <vector>

#include "converter/zephran.h"
#include "decoder/toolkit/header_defaults.h"
#include "decoder/toolkit/input.h"
#include "decoder/toolkit/output_name.h"
#include "decoder/toolkit/signatures.h"
#include "protocol/observation_files.h"

namespace decoder {
namespace {

ConvertFormat format_of(const DecodeJob& job, DecodeRun& run) {
    Input input(run, job.path, DEC_ERR_OPEN_OBS);
    const io::Bytes start = input.peek(kVarnelProbeSize);
    if (start.size() < kVarnelProbeSize) throw Failure(DEC_ERR_OPEN_OBS);
    return starts_vvar_text(start) ? CONVERT_FORMAT_VVAR : CONVERT_FORMAT_VBIN;
}

/// Stands for the host towards the converter: passes the host's services on, and keeps each run of epochs that goes
/// back before what one header spans in a temporary observation file of its own.
class MoreFiles final : public HostServices, ObservationFiles {
public:
    MoreFiles(const DecodeJob& job, const DecodeRun& run) : path_(job.path), options_(run.data) {
        data_.progress = options_.progress;
        data_.host = this;
    }

    /// The host's options as the converter reads them: only the progress function and the services.
    AddData* data() { return &data_; }

    /// Those that the converter began, in that order.
    std::vector<platform::PendingFile>& files() { return files_; }

private:
    void* get_service(int id) override {
        if (id == ObservationFiles::kServiceId) return static_cast<ObservationFiles*>(this);
        return options_.host != nullptr ? options_.host->get_service(id) : nullptr;
    }

    std::FILE* begin_file() override {
        try {
            files_.push_back(create_temporary(path_, "TMP@@OBS", DEC_ERR_CREATE_OBS));
            return files_.back().stream();
        } catch (const std::exception&) {
            return nullptr;  // the converter leaves the run out
        }
    }

    std::string path_;  ///< of the input
    HostOptions options_;
    AddData data_;
    std::vector<platform::PendingFile> files_;
};

/// The header that the converter wrote at the start of `file`.
obs::OBSERVATION_HEADER written_header(const platform::PendingFile& file) {
    obs::OBSERVATION_HEADER header;
    if (!platform::seek(file.stream(), 0) || !header.read(file.stream())) throw Failure(DEC_ERR_WRITE_OBS);
    return header;
}

}  // namespace

int VarnelQtrnDecoder::decode_file(const DecodeJob& job, DecodeRun& run) {
    const ConvertFormat format = format_of(job, run);
    run.say("Varnel %s goes binary conversion with %s ", format == CONVERT_FORMAT_VBIN ? "VBIN" : "VVAR",
            job.path.c_str());
    run.begin_progress("VARNEL -> OBS  " + job.path);

    platform::PendingFile observations = create_temporary(job.path, "TMP@@OBS", DEC_ERR_OPEN_OBS);
    // The converter opens this one by its path; holding it here reserves the name and removes the file on failure.
    platform::PendingFile navigation = create_temporary(job.path, "TMP@@BRD", DEC_ERR_CREATE_EPHEMERIS);
    obs::OBSERVATION_HEADER header = DecoderTools::obs_header_init(run.data);
    MoreFiles more(job, run);

    const int result = zephran().convert(job.path.c_str(), observations.path().c_str(), navigation.path().c_str(),
                                         observations.stream(), nullptr, format, &header, more.data(),
                                         run.progress_enabled, run.abort);
    if (result != DEC_OK) return result;

    // Each file but the last is published alone, as at a run back in the decoders' own output.
    const OutputName name(run, job.path);
    std::vector<platform::PendingFile>& more_files = more.files();
    const Companions companions{.navigation = &navigation};
    name.finish_outputs(header, &observations, more_files.empty() ? companions : Companions{});
    for (platform::PendingFile& file : more_files) {
        name.finish_outputs(written_header(file), &file, &file == &more_files.back() ? companions : Companions{});
    }
    run.finish_progress();
    return DEC_OK;
}

}  // namespace decoder
