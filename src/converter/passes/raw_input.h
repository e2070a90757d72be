#pragma once

#include <memory>

#include "converter/records/data_file.h"
#include "converter/records/decode_gps_data.h"

namespace converter {

/// The reader and the decoder of one format, for one pass over one file.
struct RawInput {
    /// Nothing when the format is unknown or the file cannot be opened.
    static std::optional<RawInput> open(int format, std::string_view path, bool single_only);

    /// The mask of an observation record; 0 when it is damaged, or dated outside the weeks that a ".obs" file can name.
    ObsMask decode_epoch(std::string_view record, CRawRec& epoch) const;

    std::unique_ptr<CDataFile> file;
    std::unique_ptr<CDecodeGpsData> decoder;
    DecodeMode mode = DecodeMode::kDualR;
    double scan_share = 0;  ///< of the progress bar; the conversion pass has the rest
};

}  // namespace converter
