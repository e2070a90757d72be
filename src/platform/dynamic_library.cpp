#include "platform/dynamic_library.h"

#include <dlfcn.h>

#include <cerrno>

#include "platform/file.h"
#include "platform/path.h"

namespace platform {

LoadedLibrary load_library(std::string_view path) {
    if (file_name(path).empty()) return {nullptr, ENOENT};  // an empty name would load the program itself
    const bool has_folder = !folder_of(path).empty();
    void* handle = ::dlopen((has_folder ? locate(path) : std::string(path)).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle != nullptr) return {handle, 0};
    return {nullptr, has_folder && exists(path) ? ENOEXEC : ENOENT};
}

bool unload_library(void* handle) {
    return handle != nullptr && ::dlclose(handle) == 0;
}

void* find_symbol(void* handle, const std::string& name) {
    void* library = nullptr;
    if (handle == nullptr || ::dlinfo(handle, RTLD_DI_LINKMAP, &library) != 0) return nullptr;
    void* symbol = ::dlsym(handle, name.c_str());
    void* owner = nullptr;
    Dl_info info{};
    return ::dladdr1(symbol, &info, &owner, RTLD_DL_LINKMAP) != 0 && owner == library ? symbol : nullptr;
}

}  // namespace platform
