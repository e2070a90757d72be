/*
 * Builds a record of limited size in memory and writes it in one go; a field that overflows is
 * remembered, so a caller can append everything and check only write_to.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "io/bytes.h"

namespace io {

/// Lays out a little-endian record of at most `Capacity` bytes. Fields that do not fit make `write_to` fail.
template <std::size_t Capacity>
class ByteWriter {
public:
    template <class T>
    void le(T value) {
        static_assert(std::is_arithmetic_v<T>);
        const auto bits = reorder<std::endian::little>(std::bit_cast<BitsOf<T>>(value));
        append(&bits, sizeof bits);
    }

    void text(std::string_view characters) {
        // An empty view may hold a null pointer, which memcpy must not be given.
        if (!characters.empty()) append(characters.data(), characters.size());
    }

    [[nodiscard]] bool write_to(std::FILE* file) const {
        return ok_ && std::fwrite(data_.data(), 1, size_, file) == size_;
    }

private:
    void append(const void* field, std::size_t count) {
        // size_ never exceeds Capacity, so this difference cannot wrap, as size_ + count could. A
        // shorter field may still be added after a failure, but write_to refuses the record.
        if (count > Capacity - size_) {
            ok_ = false;
            return;
        }
        std::memcpy(&data_[size_], field, count);
        size_ += count;
    }

    std::array<std::uint8_t, Capacity> data_;
    std::size_t size_ = 0;
    bool ok_ = true;
};

}  // namespace io
