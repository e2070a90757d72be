#pragma once

#include <cstdarg>
#include <string>

#include "platform/export.h"

namespace platform {

/// printf into a string, with a decimal point whatever locale the process has chosen.
std::string format(const char* pattern, ...) PELLANOR_PRINTF(1);
std::string vformat(const char* pattern, std::va_list arguments);

}  // namespace platform
