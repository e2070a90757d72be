#pragma once

#include <string>

#include "platform/export.h"

namespace platform {

/// The value of an environment variable; empty when it is not set.
std::string environment(const char* name);

/// The debug output: standard error while the environment variable PELLANOR_TRACE is set, otherwise nowhere.
void trace(const char* pattern, ...) PELLANOR_PRINTF(1);

}  // namespace platform
