/*
 * Chains the three passes and stops at the first that fails; the epoch count from the scan serves
 * the second pass only to scale its progress.
 */
#include "converter/passes/conversion.h"

#include "io/file_reader.h"

namespace converter {

DecodeResult Conversion::RunConversion(std::FILE* obs_file, obs::OBSERVATION_HEADER& header, const Progress& progress) {
    try {
        std::int64_t epochs = 0;
        DecodeResult result = ScanPass(epochs, progress);
        if (result == DEC_OK) result = ConvertPass(obs_file, header, epochs, progress);
        return result == DEC_OK ? WriteNavigationPass(progress) : result;
    } catch (const io::ReadError&) {
        return DEC_ERR_READ_OBS;
    }
}

}  // namespace converter
