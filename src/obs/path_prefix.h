#pragma once

#include <string>
#include <string_view>

namespace obs {

/// A folder that relative file names are taken to lie in.
class PathPrefix {
public:
    void set_dir(std::string_view directory);

    /// The folder, or failing that the drive, of `path`.
    void set_from_file(std::string_view path);

    /// A name that starts at a root or has a drive is left as it is.
    std::string resolve(std::string_view name) const;

private:
    std::string prefix_;
};

/// Resolves every path that ObsRawFile opens or creates; empty unless a caller sets it.
extern PathPrefix obs_path_prefix;

}  // namespace obs
