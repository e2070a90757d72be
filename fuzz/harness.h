#pragma once

#include <string>
#include <string_view>

#include "support/scratch_folder.h"

/// What the fuzz targets share. Each defines `fuzz::run`, which throws when a guarantee is broken.
namespace fuzz {

/// One input, in an empty working directory.
void run(std::string_view input, const support::ScratchFolder& folder);

/// Throws `broken` unless the condition holds.
void require(bool condition, const std::string& broken);

}  // namespace fuzz
