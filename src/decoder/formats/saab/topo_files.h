#pragma once

#include <cstdint>
#include <optional>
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

/// Weeks that the collector can have worked in.
constexpr bool is_plausible_week(int week) {
    return week >= 700 && week <= 3000;
}

/// `directory` is empty or ends in a separator.
std::vector<DataFile> list_data_files(const std::string& directory);

/// How many of the header file's ephemerides are of one week.
struct WeekCount {
    int week = 0;
    int ephemerides = 0;
};

/// The first of `weeks` that a data file bears out by being of that week or the next. Records carry no checksum, so a
/// week that several ephemerides state goes before one that stands alone.
std::optional<int> survey_week(const std::vector<WeekCount>& weeks, const std::vector<DataFile>& files);

/// The data files that a directory is read for, and those that it is not.
struct DataFileSelection {
    std::vector<DataFile> taken;     ///< in the order of their times
    std::vector<DataFile> left_out;  ///< of another week than the two that are read
    int first_week = 0;              ///< the first of those two, where files are left out
};

/// With a plausible `week`, only the files of the survey's first week and the next are taken: a folder is read for
/// two consecutive weeks.
DataFileSelection select_data_files(std::vector<DataFile> files, std::optional<int> week);

}  // namespace decoder::saab
