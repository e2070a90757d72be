#pragma once

#include <string>
#include <string_view>

namespace decoder::DecoderTools {

struct PathParts {
    std::string drive;      ///< the letter alone
    std::string directory;  ///< without a separator at its end, and after a drive without one at its start
    std::string name;
    std::string extension;  ///< all that follows the first dot
};

PathParts split_path(std::string_view path);

/// Joins with `/`. The dot is always written.
std::string make_path(const PathParts& parts);

/// The file of the same name and folder with another extension: what follows the last dot is replaced.
std::string with_extension(std::string_view path, std::string_view extension);

}  // namespace decoder::DecoderTools
