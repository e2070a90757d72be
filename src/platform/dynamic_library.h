#pragma once

#include <string>
#include <string_view>

namespace platform {

struct LoadedLibrary {
    void* handle = nullptr;
    int error = 0;  ///< ENOENT when there is no such file, ENOEXEC when it is there but cannot be loaded
};

/// A name without a folder is searched for where the dynamic loader searches.
LoadedLibrary load_library(std::string_view path);

bool unload_library(void* handle);

/// What the library itself exports under the name; null otherwise. The libraries it depends on do not count.
void* find_symbol(void* handle, const std::string& name);

}  // namespace platform
