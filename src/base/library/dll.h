#pragma once

#include "platform/export.h"

/// The handle of a library loaded at run time.
using HINSTANCE = struct DllModule*;

/// Loads a library. Returns 0, or an errno value with `*module` untouched: ENOENT for a missing file.
PELLANOR_EXPORT int DllGetModule(const char* library, HINSTANCE* module);

/// Non-zero on success.
PELLANOR_EXPORT int DllFreeModule(HINSTANCE module);

/// The address that the library exports under exactly this name, or null. Shared objects have no ordinals, so any
/// ordinal but 0 gives null.
PELLANOR_EXPORT void* DllGetProcAddress(HINSTANCE module, unsigned long ordinal, const char* name);

/// Tries the decorations of different compilers in turn: "name_", "_name", "name".
PELLANOR_EXPORT void* DllGetFunction(HINSTANCE module, const char* name);

/// Loads the library first. It stays loaded even when it lacks the function: free it with DllFreeModule.
PELLANOR_EXPORT void* DllGetFunction(const char* library, const char* name, HINSTANCE& module);
