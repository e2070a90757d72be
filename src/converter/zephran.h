#pragma once

#include <cstdint>
#include <cstdio>

#include "obs/header.h"
#include "platform/export.h"
#include "protocol/host.h"
#include "protocol/result_codes.h"

/// The two raw formats of the Varnel receivers.
enum ConvertFormat : int {
    CONVERT_FORMAT_VVAR = 0,  ///< text records
    CONVERT_FORMAT_VBIN = 1,  ///< binary frames
};

/// The export of libZephrix.so.
class PELLANOR_EXPORT zephran {
public:
    zephran() = default;
    zephran(const zephran&) = default;
    zephran& operator=(const zephran& other);

    /// Converts a raw file to a ".obs" file and a RINEX 2 navigation file, and gives a DecodeResult. Never throws.
    ///
    /// `obs_file` is open for writing at its start and stays the caller's; `header` comes with the caller's defaults
    /// and is completed and written. A run of epochs that goes back in time is written apart beside `obs_path` and
    /// merged into `obs_file` in time order, when that is a file that the stream can also read; otherwise it is left
    /// out. A run that goes back before all that the header can span is left out too, unless the host of `add_data`
    /// offers ObservationFiles: then it begins a file of its own, which takes the runs after it in the same way, and so
    /// do epochs that run on beyond what the present file's header spans. The navigation file is created at `nav_path`;
    /// `nav_file` is not used. Progress goes to `add_data`, and `cancel` is polled, only with `show_progress`; both may
    /// be null. After a failure the caller removes all the outputs.
    int convert(const char* raw_path, const char* obs_path, const char* nav_path, std::FILE* obs_file,
                std::FILE* nav_file, int format, obs::OBSERVATION_HEADER* header, AddData* add_data, int show_progress,
                AbortCallback cancel);

private:
    std::int32_t reserved_ = 0;
};
