/*
 * Puts a C interface in front of one argument parser that the whole process shares. Registering
 * functions add a pointer to the caller's variable to its table, and the parsing functions then
 * write through these pointers, so options have to be registered before the text that uses them is
 * parsed. Running out of memory is turned into a return value on the way out.
 */
#include "base/options/command_line.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <span>

#include "base/options/argument_parser.h"

namespace {

/// Built on first use, since options may be registered while a program's static objects are constructed.
base::ArgumentParser& parser() {
    static base::ArgumentParser instance;
    return instance;
}

/// Callers of a C interface expect no exception.
template <typename Action>
int zero_without_memory(Action action) {
    try {
        return action();
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int add_option(const char* name, base::CL_Option::Target target, int count, const char* description) {
    if (name == nullptr) return 0;
    // A count of 0 is let through, but every index is then out of range and the option can never
    // be assigned.
    if (*name == '\0' || count < 0) return -1;
    return zero_without_memory([&] {
        return parser().options.add(
            {name, description != nullptr ? description : "For internal use only", target, count});
    });
}

char* parse_text(char* text, base::ArgumentParser::Extent extent) {
    if (text == nullptr) return nullptr;
    const std::string_view whole = text;
    // The parser gives back what it has not read, and the length of that leads to the place in the
    // caller's text: of "abc def", parsed up to a blank, 4 characters remain and the result is
    // text + 3. When memory runs out the count is 0, so the result is the end of the text.
    const int unread = zero_without_memory([&] { return static_cast<int>(parser().parse(whole, extent).size()); });
    return std::next(text, std::ssize(whole) - unread);
}

}  // namespace

int CL_Int(const char* name, int* target, const char* description) {
    return add_option(name, target, 1, description);
}

int CL_IntArray(const char* name, int* target, int count, const char* description) {
    return add_option(name, target, count, description);
}

int CL_Double(const char* name, double* target, const char* description) {
    return add_option(name, target, 1, description);
}

int CL_DoubleArray(const char* name, double* target, int count, const char* description) {
    return add_option(name, target, count, description);
}

int CL_String(const char* name, char** target, const char* description) {
    return add_option(name, target, 1, description);
}

int CL_StringArray(const char* name, char** target, int count, const char* description) {
    return add_option(name, target, count, description);
}

int CL_ArgvArgc(int argc, char** argv) {
    return zero_without_memory([&] {
        // A null argv or a negative argc gives an empty range, and argc is still returned as it
        // came.
        for (const char* argument : std::span(argv, argv != nullptr ? std::max(argc, 0) : 0)) {
            if (argument != nullptr) parser().parse_argument(argument);
        }
        return argc;
    });
}

char* CL_Param(char* text) {
    return parse_text(text, base::ArgumentParser::Extent::kWhole);
}

char* CL_Param_Space(char* text) {
    return parse_text(text, base::ArgumentParser::Extent::kUpToBlank);
}

int CL_File(const char* file_name) {
    if (file_name == nullptr) return 0;
    // Only this view is shortened, not the caller's string. The file name ends at the first white
    // space and the rest is ignored.
    std::string_view text = file_name;
    return zero_without_memory([&] { return parser().take_file(text); });
}

int CL_assigned(const char* name) {
    const base::CL_Option* option = name != nullptr ? parser().options.find(name) : nullptr;
    return option != nullptr && option->assigned;
}

int CL_argc() {
    return static_cast<int>(parser().words.size());
}

// The variables bound to the options keep their values, including any allocated texts.
void CL_Free() {
    parser() = {};
}
