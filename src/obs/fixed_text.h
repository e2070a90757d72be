#pragma once

#include <array>
#include <string>
#include <string_view>

namespace obs {

/// A Latin-1 text field of N bytes, ended by a NUL when the text is shorter. Bytes behind the NUL are kept as read.
template <std::size_t N>
struct FixedText {
    std::array<char, N> bytes{};

    /// Takes at most N - 1 characters and clears the rest of the field.
    FixedText& operator=(std::string_view text) {
        fill(text.substr(0, N - 1));
        return *this;
    }

    /// Takes at most N characters, so the field may be left without a NUL, and clears the rest.
    void fill(std::string_view text) {
        std::array<char, N> copy{};
        text.substr(0, text.find('\0')).copy(copy.data(), N);
        bytes = copy;
    }

    /// The text, up to the first NUL.
    std::string_view view() const { return raw().substr(0, raw().find('\0')); }
    std::string str() const { return std::string(view()); }
    /// All N bytes.
    std::string_view raw() const { return {bytes.data(), N}; }
    bool empty() const { return bytes[0] == '\0'; }

    bool operator==(const FixedText&) const = default;
};

}  // namespace obs
