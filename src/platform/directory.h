#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DirectoryEntry {
    std::string name;
    std::string path;  ///< the pattern's folder as it is spelt on disk, and the name
    std::int64_t size = 0;
    bool is_directory = false;
    bool is_read_only = false;
};

/// `*` and `?`, ignoring letter case. A pattern that ends in ".*" also matches names without an extension.
bool matches_wildcard(std::string_view pattern, std::string_view name);

/// The regular files and folders that match, sorted without regard to case; "." and ".." are not listed.
/// Only the last name of the pattern may hold wildcards. A pattern that is the name of a file lists that file alone.
std::vector<DirectoryEntry> list_entries(std::string_view pattern);

/// The same without the folders.
std::vector<DirectoryEntry> list_files(std::string_view pattern);

}  // namespace platform
