#pragma once

#include <array>
#include <string_view>

namespace base {

/// Copies as much of the text as fits in front of the final zero.
template <std::size_t Size>
const char* store_text(std::array<char, Size>& buffer, std::string_view text) {
    buffer[text.copy(buffer.data(), Size - 1)] = '\0';
    return buffer.data();
}

}  // namespace base
