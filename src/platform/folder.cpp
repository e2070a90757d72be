/*
 * Enters, resolves and makes folders and measures free space, handing each path to the system in
 * its on-disk spelling.
 */
#include "platform/folder.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>

#include "platform/path.h"

namespace platform {

bool change_directory(std::string_view path) {
    return ::chdir(locate(path).c_str()) == 0;
}

std::string full_folder_path(std::string_view path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::canonical(locate(path), error);
    return std::filesystem::is_directory(full, error) && ::access(full.c_str(), X_OK) == 0 ? full.string() : "";
}

bool make_folders(std::string_view path) {
    std::error_code error;
    std::filesystem::create_directories(locate(path), error);
    // The result of `create_directories` is no guide, as it is false for a folder that already
    // existed; so the folder itself is checked.
    return !full_folder_path(path).empty();
}

std::optional<FreeSpace> free_space(std::string_view path) {
    struct statvfs status {};
    if (::statvfs(locate(path).c_str(), &status) != 0) return std::nullopt;
    // Free bytes are the product: 1000 blocks of 4096 give 4096000.
    return FreeSpace{status.f_bavail, status.f_frsize};
}

}  // namespace platform
