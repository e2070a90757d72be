/*
 * Lists the matches of a pattern with folder sizes set to 0, and takes a separator off the end of
 * a path.
 */
#include "base/paths/search.h"

#include "platform/path.h"

namespace base {

std::string without_separator(std::string_view path) {
    // The root "/" becomes empty, so a caller that appends "/" gets the root back.
    if (!path.empty() && platform::is_separator(path.back())) path.remove_suffix(1);
    return std::string(path);
}

std::vector<platform::DirectoryEntry> search(std::string_view pattern) {
    std::vector<platform::DirectoryEntry> entries = platform::list_entries(pattern);
    for (platform::DirectoryEntry& entry : entries) {
        if (entry.is_directory) entry.size = 0;
    }
    return entries;
}

}  // namespace base
