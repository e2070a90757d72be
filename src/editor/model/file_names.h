#pragma once

#include <string>
#include <string_view>

namespace editor {

/// Appends ".obs" when the file name, whatever its folders, has no dot.
std::string with_obs_extension(std::string_view path);

/// The name of piece `index` (from 0): the letters a to z, then aa, ab and so on, before the extension. An "a" that
/// already stands there is dropped first, so "rove.obs" and "rovea.obs" give the same names.
std::string piece_name(std::string_view path, int index);

/// A long path with "..." in place of its last folders.
std::string shortened_path(std::string_view path);

}  // namespace editor
