#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace decoder::saab {

/// A data file of a topographic directory, and when its name says that it begins.
struct DataFile {
    std::string path;
    std::int64_t size = 0;
    int week = 0;
    int seconds = 0;  ///< beyond 604800 for a file that was begun as `week` ended
};

/// The data files in the order of their times. When `survey_week` is a plausible one, files of other weeks than it
/// and the next are left out. `directory` is empty or ends in a separator.
std::vector<DataFile> list_data_files(const std::string& directory, int survey_week);

}  // namespace decoder::saab
