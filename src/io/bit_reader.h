#pragma once

#include <algorithm>

#include "io/bytes.h"

namespace io {

/// Reads bit fields, most significant bit first. Like ByteReader it gives zeros past the end and remembers that.
class BitReader {
public:
    /// Only the low `bits_per_byte` bits of each byte carry data.
    explicit BitReader(Bytes data, int bits_per_byte = 8) : data_(data), bits_per_byte_(bits_per_byte) {}

    /// An unsigned field of 0 to 63 bits.
    std::int64_t bits(int width) {
        while (width > 0 && ok_) {
            if (held_ == 0 && !refill()) break;
            const int taken = std::min(width, held_);
            held_ -= taken;
            width -= taken;
            field_ = (field_ << taken) | ((byte_ >> held_) & ((1U << taken) - 1));
        }
        const std::uint64_t value = ok_ ? field_ : 0;
        field_ = 0;
        return static_cast<std::int64_t>(value);
    }

    /// A two's-complement field of 1 to 63 bits.
    std::int64_t signed_bits(int width) { return sign_extend(static_cast<std::uint64_t>(bits(width)), width); }

    void skip(int width) { bits(width); }
    bool ok() const { return ok_; }

private:
    bool refill() {
        ok_ = next_ < data_.size();
        if (!ok_) return false;
        byte_ = data_[next_++];
        held_ = bits_per_byte_;
        return true;
    }

    Bytes data_;
    int bits_per_byte_;
    std::size_t next_ = 0;
    unsigned byte_ = 0;
    int held_ = 0;  ///< bits of `byte_` that are still to be read
    std::uint64_t field_ = 0;
    bool ok_ = true;
};

}  // namespace io
