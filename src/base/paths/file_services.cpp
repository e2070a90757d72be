// The static members of PathManager that reach the file system. Only Cd changes the working directory.
#include <algorithm>
#include <limits>
#include <vector>

#include "base/paths/path_manager.h"
#include "base/paths/search.h"
#include "platform/ascii.h"
#include "platform/file.h"
#include "platform/file_copy.h"
#include "platform/folder.h"
#include "platform/path.h"
#include "platform/trace.h"

using platform::trim_space;

namespace {

constexpr int kBytesPerSector = 512;

/// A drive alone is its root, and an empty text the working directory.
std::string_view folder_named(std::string_view path) {
    // The result views either the argument or a literal, so the argument must outlive it.
    path = trim_space(path);
    if (path.empty()) return ".";
    return platform::native_path(path).empty() ? "/" : path;
}

std::string path_in(std::string_view directory, std::string_view name) {
    // One slash joins the parts: "data/" and "a.txt" give "data/a.txt". An empty directory gives
    // "/a.txt", which lies in the root.
    return base::without_separator(trim_space(directory)).append("/").append(trim_space(name));
}

/// The entries of PATH, which stand between semicolons or colons. The colon of `C:\` belongs to its entry.
std::vector<std::string> search_path() {
    const std::string list = platform::environment("PATH");
    std::vector<std::string> entries;
    for (std::string_view rest = trim_space(list); !rest.empty();) {
        // A letter and a colon count as a drive only before a backslash. In `C:\bin;D:\x` the
        // search for the end starts behind the first colon, while `a:/bin` splits into "a" and
        // "/bin".
        const bool has_drive = platform::has_drive(rest) && rest.substr(2).starts_with('\\');
        const std::string_view entry = rest.substr(0, rest.find_first_of(";:", has_drive ? 2 : 0));
        if (!entry.empty()) entries.emplace_back(entry);
        // The last entry has no separator behind it, so its length plus one would pass the end,
        // where remove_prefix is undefined.
        rest.remove_prefix(std::min(entry.size() + 1, rest.size()));
    }
    return entries;
}

}  // namespace

int PathManager::Cd(const std::string& path) {
    return trim_space(path).size() <= 1 || platform::change_directory(folder_named(path)) ? 0 : -1;
}

int PathManager::GetFullPath(std::string& out, const std::string& path, int with_separator) {
    out = platform::full_folder_path(folder_named(path));
    if (out.empty()) return 0;
    // The root already ends in a slash and must not become "//".
    if (with_separator != 0 && out.back() != '/') out += '/';
    return 1;
}

int PathManager::GetFullName(std::string& out, const std::string& file) {
    std::string own_directory;
    // GetPath keeps the separator so that "/tool" is looked for in "/"; without it the text would
    // be empty and mean the working directory. A missing folder ends the search before PATH is
    // tried.
    if (GetFullPath(own_directory, GetPath(file, 1), 0) == 0) return 0;
    std::vector<std::string> directories = search_path();
    directories.insert(directories.begin(), {own_directory, platform::current_directory()});

    const std::string name = GetName(file);
    for (const std::string& directory : directories) {
        if (FExist(name, directory) == 0) continue;
        out = platform::locate(path_in(directory, name));
        return 1;
    }
    return 0;
}

int PathManager::FExist(const std::string& name, const std::string& directory, int non_empty_only, int) {
    const auto matches = base::search(path_in(directory, name));
    // The first match is the one measured; a folder has size 0 there and so counts as empty.
    return !matches.empty() && (non_empty_only == 0 || matches.front().size > 0);
}

int PathManager::MakeDir(const std::string& path) {
    const std::string_view trimmed = trim_space(path);
    // Lets "data/x", "C:\x" and "/x" through, but turns down "../x" and "1x" before anything is
    // created.
    if (trimmed.empty() || !(platform::is_letter(trimmed[0]) || platform::is_separator(trimmed[0]))) return 0;
    return platform::make_folders(folder_named(trimmed));
}

int PathManager::FCopy(const std::string& source, const std::string& destination, int) {
    return platform::copy_file(source, destination);
}

int PathManager::FAppend(const std::string& source, std::FILE* target, int) {
    return platform::append_file(source, target);
}

int PathManager::FRemove(const std::string& file, int) {
    return platform::remove_file(file) ? 0 : -1;
}

int PathManager::FRename(const std::string& source, const std::string& destination, int) {
    // The source is removed only after a copy that succeeded. If the removal fails, the result is
    // 0 although the destination has been written.
    return FCopy(source, destination) != 0 && FRemove(source) == 0;
}

void PathManager::DiskSpace(char drive, int& free_clusters, int& sectors_per_cluster, int& bytes_per_sector) {
    free_clusters = sectors_per_cluster = bytes_per_sector = 0;
    auto space = platform::is_letter(drive) ? platform::free_space("/") : std::nullopt;
    if (!space) return;
    // A large disk is described by larger clusters, so that their number fits.
    while (space->blocks > std::numeric_limits<int>::max()) {
        // Apart from an odd block lost in halving, the product stays the same: 2^32 blocks of 4096
        // bytes become 2^30 of 16384, or 32 sectors each.
        space->blocks /= 2;
        space->bytes_per_block *= 2;
    }
    free_clusters = static_cast<int>(space->blocks);
    sectors_per_cluster = static_cast<int>(space->bytes_per_block / kBytesPerSector);
    bytes_per_sector = kBytesPerSector;
}

double PathManager::DiskSpace(char drive) {
    int clusters = 0, sectors = 0, bytes = 0;
    DiskSpace(drive, clusters, sectors, bytes);
    // The first factor is a double, so the product is not computed in int, where it could
    // overflow.
    return static_cast<double>(clusters) * sectors * bytes;
}

unsigned long PathManager::FileSize(const std::string& file, int) {
    const auto matches = base::search(trim_space(file));
    return matches.empty() ? 0 : static_cast<unsigned long>(matches.front().size);
}
