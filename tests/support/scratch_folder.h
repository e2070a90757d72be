#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// An empty folder of one test, removed afterwards. It is the working directory meanwhile, so that relative names
/// and "error.tmp" land in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    /// The absolute path of a file in the folder.
    std::string path(std::string_view name = "") const;

    /// Writes a file, and the folders that lead to it, and gives its path.
    std::string write(std::string_view name, std::string_view content) const;

    /// Copies a file in under its own name and gives the new path.
    std::string copy_in(const std::string& source) const;

    /// Every file below the folder, relative to it and sorted.
    std::vector<std::string> names() const;

private:
    std::string root_;
    std::string previous_directory_;
};

/// Throws when the file cannot be read.
std::string read_file(const std::string& path);

/// The path of a real recording, such as "rinex/bahr1620.04o"; empty when REAL_DATA_DIR is not set.
std::string real_data(std::string_view name);

/// While it lives, every write beyond `bytes` into any file fails, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::int64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    std::uint64_t previous_limit_;
};

}  // namespace support

/// Ends a test as skipped when the real recordings are not at hand.
#define SKIP_WITHOUT_REAL_DATA() \
    if (support::real_data(".").empty()) GTEST_SKIP() << "REAL_DATA_DIR is not set"
