#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Folders by name. Every path goes through `locate`.
namespace platform {

bool change_directory(std::string_view path);

/// The absolute path, free of links and dots, of a folder that can be entered; otherwise empty.
std::string full_folder_path(std::string_view path);

/// Makes the folder and those that lead to it. True when it exists afterwards.
bool make_folders(std::string_view path);

struct FreeSpace {
    std::uint64_t blocks;  ///< those that an ordinary user may fill
    std::uint64_t bytes_per_block;
};

/// Of the file system that holds the path.
std::optional<FreeSpace> free_space(std::string_view path);

}  // namespace platform
