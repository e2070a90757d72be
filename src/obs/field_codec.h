/*
 * Turns one list of fields into a file layout for both directions: a call handles its fields in
 * the order given, with arrays and texts broken down to their elements, so the order and declared
 * types of the fields alone fix the layout.
 */
#pragma once

#include <algorithm>
#include <array>

#include "io/byte_reader.h"
#include "io/byte_writer.h"
#include "obs/fixed_text.h"

/// Reads and writes lists of little-endian, packed fields, so that a layout is spelt out once for both directions.
namespace obs {

class FieldReader {
public:
    explicit FieldReader(io::Bytes bytes) : in_(bytes) {}

    template <class... Fields>
    void operator()(Fields&... fields) {
        (read(fields), ...);
    }

private:
    template <class T>
    void read(T& number) {
        number = in_.le<T>();
    }
    template <class T, std::size_t N>
    void read(std::array<T, N>& numbers) {
        for (T& number : numbers) read(number);
    }
    template <std::size_t N>
    void read(FixedText<N>& text) {
        // Goes through the array overload, so all N bytes are taken, those behind a NUL too.
        read(text.bytes);
    }

    io::ByteReader in_;
};

template <std::size_t Capacity>
class FieldWriter : public io::ByteWriter<Capacity> {
public:
    template <class... Fields>
    void operator()(const Fields&... fields) {
        (write(fields), ...);
    }

private:
    template <class T>
    void write(const T& number) {
        // The base class depends on Capacity, so its members are found only through `this`.
        this->le(number);
    }
    template <class T, std::size_t N>
    void write(const std::array<T, N>& numbers) {
        for (const T& number : numbers) write(number);
    }
    template <std::size_t N>
    void write(const FixedText<N>& field) {
        this->text(field.raw());
    }
};

}  // namespace obs
