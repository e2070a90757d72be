#pragma once

#include <cstring>

#include "io/bytes.h"

namespace io {

/// Reads the fields of a record in order. A read past the end gives zero or nothing and makes `ok` false for good,
/// so a parser reads its whole layout and asks once.
class ByteReader {
public:
    explicit ByteReader(Bytes data) : data_(data) {}

    /// An integer or IEEE 754 number, least significant byte first.
    template <class T>
    T le() {
        return number<T, std::endian::little>();
    }

    /// An integer or IEEE 754 number, most significant byte first.
    template <class T>
    T be() {
        return number<T, std::endian::big>();
    }

    std::uint8_t byte() { return le<std::uint8_t>(); }

    Bytes bytes(std::size_t count) {
        if (count > remaining()) {
            position_ = data_.size();
            ok_ = false;
            return {};
        }
        position_ += count;
        return data_.subspan(position_ - count, count);
    }

    /// A field of `width` bytes, up to its first NUL.
    std::string_view text(std::size_t width) {
        const std::string_view field = as_text(bytes(width));
        return field.substr(0, field.find('\0'));
    }

    void skip(std::size_t count) { bytes(count); }

    /// Moves to an offset from the record's start, for sparse layouts: `in.at(56).le<double>()`.
    ByteReader& at(std::size_t offset) {
        position_ = 0;
        skip(offset);
        return *this;
    }

    std::size_t position() const { return position_; }
    std::size_t remaining() const { return data_.size() - position_; }
    bool ok() const { return ok_; }

private:
    template <class T, std::endian order>
    T number() {
        static_assert(std::is_arithmetic_v<T>);
        BitsOf<T> bits = 0;
        if (const Bytes field = bytes(sizeof bits); !field.empty()) std::memcpy(&bits, field.data(), sizeof bits);
        return std::bit_cast<T>(reorder<order>(bits));
    }

    Bytes data_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

}  // namespace io
