/*
 * Puts one shared folder in front of relative file names by plain concatenation.
 */
#include "obs/path_prefix.h"

#include "platform/path.h"

namespace obs {

PathPrefix obs_path_prefix;

void PathPrefix::set_dir(std::string_view directory) {
    prefix_ = directory;
    // An empty prefix stays empty, since a lone '/' would move relative names to the root.
    if (!prefix_.empty() && !platform::is_separator(prefix_.back())) prefix_ += '/';
}

void PathPrefix::set_from_file(std::string_view path) {
    prefix_ = platform::folder_of(path);
}

std::string PathPrefix::resolve(std::string_view name) const {
    const bool is_absolute = platform::has_drive(name) || (!name.empty() && platform::is_separator(name.front()));
    return is_absolute ? std::string(name) : prefix_ + std::string(name);
}

}  // namespace obs
