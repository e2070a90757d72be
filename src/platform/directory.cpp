#include "platform/directory.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/ascii.h"
#include "platform/path.h"

namespace platform {
namespace {

bool matches(std::string_view pattern, std::string_view name) {
    // Only the latest star is ever retried, which keeps the worst case quadratic.
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t star_end = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_end = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || to_upper(pattern[p]) == to_upper(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_end;
        } else {
            return false;
        }
    }
    return pattern.find_first_not_of('*', p) == std::string_view::npos;
}

void add_entry(std::vector<DirectoryEntry>& entries, const std::string& folder, const std::string& name) {
    std::string path = folder + name;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !(S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))) return;
    entries.push_back(
        {name, std::move(path), status.st_size, S_ISDIR(status.st_mode), (status.st_mode & S_IWUSR) == 0});
}

}  // namespace

bool matches_wildcard(std::string_view pattern, std::string_view name) {
    return matches(pattern, name) || (pattern.ends_with(".*") && matches(pattern.substr(0, pattern.size() - 2), name));
}

std::vector<DirectoryEntry> list_entries(std::string_view pattern) {
    const std::string located = locate(pattern);
    const std::string folder = folder_of(located);
    const std::string mask(file_name(located));

    std::vector<DirectoryEntry> entries;
    if (mask.empty()) return entries;
    add_entry(entries, folder, mask);
    if (!entries.empty()) return entries;

    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (matches_wildcard(mask, name)) add_entry(entries, folder, name);
    }
    std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
        return std::pair(to_upper(a.name), a.name) < std::pair(to_upper(b.name), b.name);
    });
    return entries;
}

std::vector<DirectoryEntry> list_files(std::string_view pattern) {
    std::vector<DirectoryEntry> entries = list_entries(pattern);
    std::erase_if(entries, [](const DirectoryEntry& entry) { return entry.is_directory; });
    return entries;
}

}  // namespace platform
