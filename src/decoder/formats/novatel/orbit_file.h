#pragma once

#include <optional>
#include <string>

#include "decoder/gps/ephemeris.h"
#include "io/file_reader.h"

namespace decoder::novatel {

/// The ".orb" file that may stand beside a recording and hold its ephemerides. One that is of another kind, is cut
/// short or names a satellite above 37 throws Failure(DEC_ERR_NO_EPHEMERIS_FILE).
class OrbitFile {
public:
    /// Nothing when the recording has none.
    static std::optional<OrbitFile> open_beside(const std::string& recording_path);

    const std::string& path() const { return path_; }

    /// Nothing at the end of the file.
    std::optional<BroadcastEphemeris> next();

private:
    OrbitFile(std::string path, io::FileReader file);

    std::string path_;
    io::FileReader file_;
};

}  // namespace decoder::novatel
