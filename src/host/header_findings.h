#pragma once

#include <string>

namespace host {

/// What header validation holds against a ".obs" file, in brackets and behind a blank; the library only says that it
/// cannot open such a file. An empty text when there is nothing, or no header to look at.
std::string header_findings(const std::string& path);

}  // namespace host
