/*
 * Loads a shared library through the Dll functions, looks functions up by undecorated name and
 * frees the library again. The lookups return raw pointers, which call() runs so that the number
 * that comes back tells which function was found. The handle links the steps: a successful load
 * fills it in, and DllFreeModule ends its use.
 */
#include <cerrno>

#include <gtest/gtest.h>

#include "base/morbel.h"
#include "support/scratch_folder.h"

namespace {

// A null pointer gives 0, so a failed lookup shows as a wrong number instead of a crash.
int call(void* function) {
    return function != nullptr ? reinterpret_cast<int (*)()>(function)() : 0;
}

TEST(Dll, FindsEachDecorationInOrder) {
    HINSTANCE module = nullptr;
    ASSERT_EQ(DllGetModule(DECORATED_NAMES, &module), 0);
    EXPECT_EQ(call(DllGetFunction(module, "all")), 1);
    EXPECT_EQ(call(DllGetFunction(module, "two")), 2);
    EXPECT_EQ(call(DllGetFunction(module, "plain")), 3);
    // Here the second argument fixes one decoration: "all" with 0 reaches the function that
    // returns 3, while DllGetFunction stopped earlier, at 1.
    EXPECT_EQ(call(DllGetProcAddress(module, 0, "all")), 3);
    EXPECT_EQ(DllGetProcAddress(module, 3, "all"), nullptr);
    EXPECT_EQ(DllGetProcAddress(module, 0, nullptr), nullptr);
    EXPECT_EQ(DllGetFunction(module, "exit"), nullptr) << "the C library's _exit is not this library's";
    EXPECT_NE(DllFreeModule(module), 0);
}

TEST(Dll, LoadsByAWindowsSpellingAndStaysLoadedWithoutTheFunction) {
    const support::ScratchFolder folder;
    folder.write("Dll/Names.so", support::read_file(DECORATED_NAMES));
    HINSTANCE module = nullptr;
    // The lookup fails but the load succeeded, so the handle is set and must still be freed.
    EXPECT_EQ(DllGetFunction("DLL\\NAMES.SO", "missing", module), nullptr);
    EXPECT_EQ(call(DllGetFunction(module, "two")), 2);
    EXPECT_NE(DllFreeModule(module), 0);
}

TEST(Dll, FailureLeavesTheHandleAlone) {
    const support::ScratchFolder folder;
    HINSTANCE module = nullptr;
    EXPECT_EQ(DllGetModule("missing.so", &module), ENOENT);
    EXPECT_EQ(DllGetModule("", &module), ENOENT);
    EXPECT_EQ(DllGetModule(folder.write("text.so", "no library").c_str(), &module), ENOEXEC);
    EXPECT_EQ(DllGetFunction("missing.so", "all", module), nullptr);
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(DllGetFunction(module, "malloc"), nullptr);
    EXPECT_EQ(DllFreeModule(module), 0);
}

}  // namespace
