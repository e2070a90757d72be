#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace io {

using Bytes = std::span<const std::uint8_t>;

inline std::string_view as_text(Bytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
inline Bytes as_bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// The unsigned integer that is as wide as T.
template <class T>
using BitsOf = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                                  std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                                     std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

/// Converts between this machine's byte order and `order`; it is its own inverse.
template <std::endian order, class Unsigned>
constexpr Unsigned reorder(Unsigned bits) {
    if constexpr (order == std::endian::native || sizeof bits == 1) {
        return bits;
    } else {
        return static_cast<Unsigned>(__builtin_bswap64(bits) >> (64 - 8 * sizeof bits));
    }
}

/// The two's-complement value of the low `width` bits (1 to 63).
constexpr std::int64_t sign_extend(std::uint64_t bits, int width) {
    return static_cast<std::int64_t>(bits << (64 - width)) >> (64 - width);
}

}  // namespace io
