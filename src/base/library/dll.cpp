/*
 * Loads shared libraries and looks up their functions through the platform layer. It keeps no
 * state, so the caller holds the handle between the calls and passes it back to look up or unload.
 */
#include "base/library/dll.h"

#include <cerrno>
#include <string>

#include "platform/dynamic_library.h"

namespace {

// Building a string from a null pointer is undefined, so a null name is replaced by a text that is
// then searched for like any other.
std::string symbol_name(const char* name) {
    return name != nullptr ? name : "*BUG*";
}

}  // namespace

int DllGetModule(const char* library, HINSTANCE* module) {
    if (library == nullptr || module == nullptr) return EINVAL;
    const platform::LoadedLibrary loaded = platform::load_library(library);
    if (loaded.handle != nullptr) *module = static_cast<HINSTANCE>(loaded.handle);
    return loaded.error;
}

int DllFreeModule(HINSTANCE module) {
    return platform::unload_library(module);
}

void* DllGetProcAddress(HINSTANCE module, unsigned long ordinal, const char* name) {
    return ordinal == 0 ? platform::find_symbol(module, symbol_name(name)) : nullptr;
}

void* DllGetFunction(HINSTANCE module, const char* name) {
    const std::string plain = symbol_name(name);
    // The first hit wins: a library that exports both "name_" and "name" gives the former.
    for (const std::string& decorated : {plain + "_", "_" + plain, plain}) {
        if (void* function = DllGetProcAddress(module, 0, decorated.c_str())) return function;
    }
    return nullptr;
}

void* DllGetFunction(const char* library, const char* name, HINSTANCE& module) {
    return DllGetModule(library, &module) == 0 ? DllGetFunction(module, name) : nullptr;
}
