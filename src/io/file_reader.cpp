/*
 * Serves a file through one buffer: origin_ ties its first byte to a file offset, begin_ is the
 * position and end_ closes what is loaded. Peeking, searching and line reading call fill when they
 * run short, and seek only moves these marks. Views into the buffer go stale once fill slides it.
 */
#include "io/file_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace io {
namespace {

/// Bytes kept behind the position, so that stepping back to resynchronise does not read the file again.
constexpr std::size_t kHistory = 8192;
// A slide leaves at most 8192 bytes before the position, so 253952 or more of the 262144 remain
// from there on, enough for a full view of 131072.
constexpr std::int64_t kBufferSize = 2 * FileReader::kMaxView;

}  // namespace

std::optional<FileReader> FileReader::open(std::string_view path) {
    platform::File file = platform::open_file(path, platform::OpenMode::kRead);
    if (!file) return std::nullopt;
    return FileReader(std::move(file));
}

FileReader::FileReader(platform::File file)
    : file_(std::move(file)),
      size_(platform::file_size(file_.get())),
      buffer_(static_cast<std::size_t>(std::min(size_, kBufferSize))) {}

void FileReader::fill() {
    const std::int64_t loaded_to = origin_ + static_cast<std::int64_t>(end_);
    if (loaded_to >= size_ || end_ - begin_ >= kMaxView) return;

    const std::size_t dropped = begin_ - std::min(begin_, kHistory);
    std::memmove(buffer_.data(), buffer_.data() + dropped, end_ - dropped);
    origin_ += static_cast<std::int64_t>(dropped);
    begin_ -= dropped;
    end_ -= dropped;

    const std::size_t wanted = std::min(buffer_.size() - end_, static_cast<std::size_t>(size_ - loaded_to));
    // A seek changes origin_ without touching the file, so the file's own position is set before
    // each load.
    if (!platform::seek(file_.get(), loaded_to)) throw ReadError();
    const std::size_t got = std::fread(buffer_.data() + end_, 1, wanted, file_.get());
    // The count asked for stops at the size taken on opening, so a short read is not the ordinary
    // end.
    if (got < wanted) throw ReadError();
    end_ += got;
}

void FileReader::seek(std::int64_t offset) {
    offset = std::clamp<std::int64_t>(offset, 0, size_);
    if (offset >= origin_ && offset <= origin_ + static_cast<std::int64_t>(end_)) {
        begin_ = static_cast<std::size_t>(offset - origin_);
    } else {
        origin_ = offset;
        begin_ = end_ = 0;
    }
}

bool FileReader::skip_to(std::string_view pattern) {
    while (peek(pattern.size()).size() == pattern.size()) {
        const std::size_t found = unread().find(pattern);
        if (found != std::string_view::npos) {
            begin_ += found;
            return true;
        }
        // A match may straddle two loads, so one byte fewer than the pattern has stays unread.
        begin_ = end_ - (pattern.size() - 1);
    }
    begin_ = end_;
    return false;
}

std::optional<std::string_view> FileReader::read_line(std::size_t max_length) {
    std::size_t length = unread().find('\n');
    if (length == std::string_view::npos) {
        fill();
        if (begin_ == end_) return std::nullopt;
        length = unread().find('\n');
    }

    std::string_view line = unread().substr(0, length);
    if (length != std::string_view::npos) {
        line_was_ended_ = true;
        begin_ += length + 1;
    } else {
        // Copied because skip_to may slide the buffer. The extra character keeps a CR at the cut
        // from passing for the line's end.
        line = long_line_.assign(line.substr(0, std::min(max_length, kMaxView) + 1));
        line_was_ended_ = skip_to("\n");
        read(1);
    }
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line.substr(0, max_length);
}

}  // namespace io
