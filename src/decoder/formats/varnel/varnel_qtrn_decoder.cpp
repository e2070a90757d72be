#include "decoder/formats/varnel/varnel_qtrn_decoder.h"

#include "converter/zephran.h"
#include "decoder/toolkit/header_defaults.h"
#include "decoder/toolkit/input.h"
#include "decoder/toolkit/output_name.h"
#include "decoder/toolkit/signatures.h"

namespace decoder {
namespace {

ConvertFormat format_of(const DecodeJob& job, DecodeRun& run) {
    Input input(run, job.path, DEC_ERR_OPEN_OBS);
    const io::Bytes start = input.peek(kVarnelProbeSize);
    if (start.size() < kVarnelProbeSize) throw Failure(DEC_ERR_OPEN_OBS);
    return starts_vvar_text(start) ? CONVERT_FORMAT_VVAR : CONVERT_FORMAT_VBIN;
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

    const int result =
        zephran().convert(job.path.c_str(), observations.path().c_str(), navigation.path().c_str(),
                          observations.stream(), nullptr, format, &header, run.data, run.progress_enabled, run.abort);
    if (result != DEC_OK) return result;

    OutputName(run, job.path).finish_outputs(header, &observations, {.navigation = &navigation});
    run.finish_progress();
    return DEC_OK;
}

}  // namespace decoder
