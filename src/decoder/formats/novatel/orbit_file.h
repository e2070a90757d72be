#pragma once

#include <optional>
#include <string>

#include "decoder/gps/ephemeris.h"
#include "io/file_reader.h"

namespace decoder::novatel {

/// The ".orb" file that may stand beside a recording and hold its ephemerides. A damaged companion costs no more than a
/// missing one: a record that names a satellite above 37 or is cut short is left out, and the others are read.
class OrbitFile {
public:
    /// Nothing when the recording has none, or when the file does not begin as an ephemeris file: its records cannot
    /// be found then.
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
