#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "io/bytes.h"
#include "platform/file.h"

namespace io {

/// The medium failed. This is never taken for the end of the file, which would lose the rest without a word.
class ReadError : public std::runtime_error {
public:
    ReadError() : std::runtime_error("read error") {}
};

/// A window that slides over a file of any length, for binary records and text lines alike.
/// The views that it hands out last until the next call that reads. Throws ReadError.
class FileReader {
public:
    /// The most that `peek` and `read` give at once.
    static constexpr std::size_t kMaxView = std::size_t{1} << 17;

    static std::optional<FileReader> open(std::string_view path);
    explicit FileReader(platform::File file);

    /// The next `count` bytes without consuming them; fewer at the end of the file.
    Bytes peek(std::size_t count) {
        if (count > end_ - begin_) fill();
        return Bytes(buffer_).subspan(begin_, std::min({count, end_ - begin_, kMaxView}));
    }

    /// The next `count` bytes; fewer at the end of the file.
    Bytes read(std::size_t count) {
        const Bytes bytes = peek(count);
        begin_ += bytes.size();
        return bytes;
    }

    /// The next line without its LF or CR LF; nothing at the end of the file. What a line holds beyond `max_length`
    /// characters is passed over.
    std::optional<std::string_view> read_line(std::size_t max_length = 1024);

    /// Whether the last line read had its line end. One that had none may have been cut short with its file.
    bool line_was_ended() const { return line_was_ended_; }

    /// Moves to the next occurrence of `pattern`; false, at the end of the file, when there is none.
    bool skip_to(std::string_view pattern);

    void skip(std::int64_t count) { seek(position() + count); }

    /// Offsets outside the file are moved to its nearer end.
    void seek(std::int64_t offset);

    std::int64_t position() const { return origin_ + static_cast<std::int64_t>(begin_); }
    std::int64_t size() const { return size_; }
    bool at_end() { return peek(1).empty(); }

private:
    void fill();
    std::string_view unread() const { return as_text(Bytes(buffer_).subspan(begin_, end_ - begin_)); }

    platform::File file_;
    std::int64_t size_;
    std::vector<std::uint8_t> buffer_;
    std::int64_t origin_ = 0;  ///< file offset of the buffer's first byte
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::string long_line_;
    bool line_was_ended_ = true;
};

}  // namespace io
