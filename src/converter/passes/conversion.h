#pragma once

#include <cstdio>
#include <string>

#include "converter/passes/conversion_data.h"
#include "converter/passes/progress.h"
#include "obs/header.h"
#include "platform/export.h"
#include "protocol/observation_files.h"
#include "protocol/result_codes.h"

namespace converter {

/// One conversion of a raw file, in three passes. It needs no window, and shares no state with another.
class PELLANOR_EXPORT Conversion {
public:
    /// Runs the three passes and gives the first failure; DEC_ERR_READ_OBS when the raw file's medium fails.
    DecodeResult RunConversion(std::FILE* obs_file, obs::OBSERVATION_HEADER& header, const Progress& progress);

    /// Reads the whole file for its span, interval, observables, antenna height, ionosphere page and ephemerides.
    /// DEC_ERR_NO_OBSERVATIONS without an epoch, DEC_ERR_NO_EPHEMERIS_DATA with fewer than four ephemerides.
    DecodeResult ScanPass(std::int64_t& epochs, const Progress& progress);

    /// Reads the file again and writes, from the first fix on, each epoch that has a solution and each change of
    /// site. Completes `header`. DEC_ERR_NO_EPHEMERIS_DATA, with nothing written, when no epoch gives a fix.
    DecodeResult ConvertPass(std::FILE* obs_file, obs::OBSERVATION_HEADER& header, std::int64_t epochs,
                             const Progress& progress);

    /// Writes the stored ephemerides to `nav_path` as RINEX 2.
    DecodeResult WriteNavigationPass(const Progress& progress) const;

    std::string raw_path;
    int format_index = -1;  ///< CONVERT_FORMAT_VVAR or CONVERT_FORMAT_VBIN
    std::string obs_path;   ///< the observation file arrives open; beside it go the runs of epochs that go back
    /// Gives the files of their own for the runs that go back before what the observation file's header spans; may
    /// be null, and then they are left out.
    ObservationFiles* more_files = nullptr;
    std::string nav_path;
    bool single_only = false;  ///< leaves out the second frequency
    CConversionData conversion;
    double antenna_height = 0;  ///< the last one logged after the fix, m

    // The transfer application's check box and list. No pass reads them.
    int check_option = 0;
    int list_option = -1;
};

}  // namespace converter
