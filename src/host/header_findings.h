#pragma once

#include <string>

namespace host {

/// What header validation holds against a ".obs" file, in brackets and behind a blank; the library says only that it
/// cannot open such a file, and whether it lacks a week or a position. An empty text when there is nothing, or no
/// header to look at.
std::string header_findings(const std::string& path);

}  // namespace host
