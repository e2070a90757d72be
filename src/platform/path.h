#pragma once

#include <string>
#include <string_view>

/// Paths as MS-DOS and Windows write them: `/` and `\` both separate, and a drive stands for the root.
namespace platform {

constexpr bool is_separator(char c) {
    return c == '/' || c == '\\';
}

/// A letter and a colon at the start.
bool has_drive(std::string_view path);

/// The path without its drive and with `/` for every separator.
std::string native_path(std::string_view path);

/// What follows the last separator or the drive.
std::string_view file_name(std::string_view path);

/// What stands before the file name, separator included, so that `folder_of(path) + name` is a neighbour of `path`.
std::string folder_of(std::string_view path);

/// The native path in the spelling that exists on disk: each name that has no exact match is looked up ignoring
/// letter case. Names that do not exist at all keep their spelling.
std::string locate(std::string_view path);

/// Empty when it cannot be read.
std::string current_directory();

}  // namespace platform
