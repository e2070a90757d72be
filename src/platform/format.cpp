/*
 * Formats printf-style text into a string under a locale that is switched for the calling thread
 * and restored on return. `format` only packs its arguments for `vformat`, which tries a fixed
 * buffer first and formats again when the text is longer.
 */
#include "platform/format.h"

#include <array>
#include <clocale>
#include <cstdio>

namespace platform {
namespace {

/// Puts the calling thread, and no other, into the "C" locale.
class ClassicLocale {
public:
    ClassicLocale() {
        // Made once, at first use, and shared by all later calls.
        static const locale_t classic = ::newlocale(LC_ALL_MASK, "C", nullptr);
        previous_ = ::uselocale(classic);
    }
    ~ClassicLocale() { ::uselocale(previous_); }
    ClassicLocale(const ClassicLocale&) = delete;
    ClassicLocale& operator=(const ClassicLocale&) = delete;

private:
    locale_t previous_;
};

}  // namespace

std::string vformat(const char* pattern, std::va_list arguments) {
    const ClassicLocale classic;
    std::array<char, 256> buffer;
    std::va_list first_try;
    // `vsnprintf` uses up the list it is given, so the first try gets a copy and `arguments` stays
    // fresh for the second.
    va_copy(first_try, arguments);
    const int length = std::vsnprintf(buffer.data(), buffer.size(), pattern, first_try);
    va_end(first_try);
    if (length < 0) return {};

    const auto size = static_cast<std::size_t>(length);
    // 255 characters still fit beside the terminator; 256 need the second pass.
    if (size < buffer.size()) return {buffer.data(), size};
    std::string text(size, '\0');
    std::vsnprintf(text.data(), size + 1, pattern, arguments);
    return text;
}

std::string format(const char* pattern, ...) {
    std::va_list arguments;
    va_start(arguments, pattern);
    std::string text = vformat(pattern, arguments);
    va_end(arguments);
    return text;
}

}  // namespace platform
