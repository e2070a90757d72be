#pragma once

#include <string_view>

#include "platform/ascii.h"

namespace io {

/// `width` characters from the 0-based `offset`: as many of them as the line has.
constexpr std::string_view columns(std::string_view line, std::size_t offset,
                                   std::size_t width = std::string_view::npos) {
    return offset < line.size() ? line.substr(offset, width) : std::string_view();
}

/// The character at the 0-based `offset`; a blank beyond the end of the line.
constexpr char column(std::string_view line, std::size_t offset) {
    return offset < line.size() ? line[offset] : ' ';
}

constexpr std::string_view trim_left(std::string_view text) {
    while (!text.empty() && platform::is_space(text.front())) text.remove_prefix(1);
    return text;
}

constexpr std::string_view trim_right(std::string_view text) {
    while (!text.empty() && platform::is_space(text.back())) text.remove_suffix(1);
    return text;
}

constexpr std::string_view trim(std::string_view text) {
    return trim_right(trim_left(text));
}

constexpr bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace io
