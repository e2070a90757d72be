/*
 * Pairs a format's file reader with its decoder, and passes on only masks of epochs whose time can
 * be dated. An unknown format leaves the reader null and so ends like a file that does not open.
 */
#include "converter/passes/raw_input.h"

#include "converter/orbit/gps_time.h"
#include "converter/records/vbin_decoder.h"
#include "converter/records/vvar_decoder.h"
#include "converter/zephran.h"
#include "obs/header.h"

namespace converter {

std::optional<RawInput> RawInput::open(int format, std::string_view path, bool single_only) {
    const DecodeMode mode = single_only ? DecodeMode::kSingleR : DecodeMode::kDualR;
    RawInput input;
    if (format == CONVERT_FORMAT_VVAR) {
        input = {std::make_unique<CVVarDataFile>(), std::make_unique<CDecodeVVarGpsData>(), mode, 0.5};
    } else if (format == CONVERT_FORMAT_VBIN) {
        input = {std::make_unique<CVBinDataFile>(), std::make_unique<CDecodeVBinGpsData>(), mode, 0.1};
    }
    if (!input.file || !input.file->Open(path)) return std::nullopt;
    input.decoder->Reset();
    return input;
}

ObsMask RawInput::decode_epoch(std::string_view record, CRawRec& epoch) const {
    const ObsMask mask = decoder->DecodeObs(record, epoch, mode);
    // The sign is tested first, so a negative time gives 0 without its week being computed.
    return epoch.time >= 0 && week_of(epoch.time) <= obs::kMaxTrueWeek ? mask : 0;
}

}  // namespace converter
