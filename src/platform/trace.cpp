/*
 * Prints formatted debug text when an environment variable asks for it. The variable is read at
 * each call, before any formatting is done.
 */
#include "platform/trace.h"

#include <cstdio>
#include <cstdlib>

#include "platform/format.h"

namespace platform {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

void trace(const char* pattern, ...) {
    if (environment("PELLANOR_TRACE").empty()) return;
    std::va_list arguments;
    va_start(arguments, pattern);
    std::fputs(vformat(pattern, arguments).c_str(), stderr);
    va_end(arguments);
}

}  // namespace platform
