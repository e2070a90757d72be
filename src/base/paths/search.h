#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/directory.h"

/// What the path services and the directory list share.
namespace base {

/// Without one separator at its end.
std::string without_separator(std::string_view path);

/// The matches of the pattern, in which a folder has the size 0.
std::vector<platform::DirectoryEntry> search(std::string_view pattern);

}  // namespace base
