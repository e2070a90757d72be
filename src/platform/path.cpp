/*
 * Turns drive-and-backslash paths into native ones and finds the spelling that the disk uses. The
 * splitting functions work on the text alone, while `locate` reads folders, one for each name
 * without an exact match.
 */
#include "platform/path.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/ascii.h"

namespace platform {
namespace {

constexpr std::size_t kDriveLength = 2;

// `lstat` does not follow links, so a link whose target is missing counts as present.
bool is_present(const std::string& native) {
    struct stat status {};
    return ::lstat(native.c_str(), &status) == 0;
}

/// Of several spellings the first in byte order is taken, so that the answer does not depend on the file system.
std::string spelling_in(const std::string& folder, const std::string& name) {
    // A leading or doubled slash yields an empty name, which must pass through unchanged.
    if (name.empty() || is_present(folder + name)) return name;
    std::string found;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string candidate = entry->path().filename();
        if (equal_ignoring_case(candidate, name) && (found.empty() || candidate < found)) found = candidate;
    }
    return found.empty() ? name : found;
}

}  // namespace

bool has_drive(std::string_view path) {
    return path.size() >= kDriveLength && is_letter(path[0]) && path[1] == ':';
}

std::string native_path(std::string_view path) {
    // `C:\Data\a.txt` becomes `/Data/a.txt`, but `C:a.txt` becomes the relative `a.txt`.
    std::string native(has_drive(path) ? path.substr(kDriveLength) : path);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

std::string_view file_name(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    if (separator != std::string_view::npos) return path.substr(separator + 1);
    return has_drive(path) ? path.substr(kDriveLength) : path;
}

std::string folder_of(std::string_view path) {
    return std::string(path.substr(0, path.size() - file_name(path).size()));
}

std::string locate(std::string_view path) {
    std::string native = native_path(path);
    if (is_present(native)) return native;

    std::string located;
    for (std::size_t begin = 0;;) {
        const std::size_t end = native.find('/', begin);
        // `located` already holds the disk's spelling of the folders before this name, so the
        // search runs in the right one. With `/data/X.txt` on disk, `/Data/x.TXT` grows as `/`,
        // `/data`, `/data/`, `/data/X.txt`. In a folder that cannot be read, the name stays as
        // given.
        located += spelling_in(located, native.substr(begin, end - begin));
        if (end == std::string::npos) return located;
        located += '/';
        begin = end + 1;
    }
}

std::string current_directory() {
    std::error_code error;
    return std::filesystem::current_path(error);
}

}  // namespace platform
