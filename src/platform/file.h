#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

/// Files by name. Every path goes through `locate`, so separators and letter case are as forgiving as on Windows.
namespace platform {

/// Closes a stream and frees the buffer that was given to it.
struct FileCloser {
    std::unique_ptr<char[]> buffer;
    void operator()(std::FILE* file) const { std::fclose(file); }
};

/// An open stream. Close one that was written with `close_file`, which tells whether the data arrived.
using File = std::unique_ptr<std::FILE, FileCloser>;

enum class OpenMode {
    kRead,    ///< regular files only: a pipe or a device could block for ever
    kWrite,   ///< creates or truncates
    kAppend,  ///< creates
    kUpdate,  ///< reads and writes an existing file
};

/// A binary stream with a buffer of 64 KiB; null on failure, when errno holds the system's reason, unless a file to
/// read is not a regular one.
File open_file(std::string_view path, OpenMode mode);

/// Makes a stream of an open descriptor, which it then owns even on failure.
File adopt_descriptor(int descriptor, OpenMode mode);

/// False when this close or any earlier write failed; errno then holds the system's reason for the last failure.
[[nodiscard]] bool close_file(File file);

/// False on failure, when errno holds the system's reason.
[[nodiscard]] bool write_text(std::FILE* file, std::string_view text);
bool seek(std::FILE* file, std::int64_t offset);
std::int64_t tell(std::FILE* file);

/// Whether the stream can read again what it wrote: it reads as well as writes, and a regular file lies behind it.
bool can_read_back(std::FILE* file);

/// Flushes the stream and cuts its file at `size` bytes. False on failure, when errno holds the system's reason.
[[nodiscard]] bool truncate(std::FILE* file, std::int64_t size);

/// True for a file or a folder.
bool exists(std::string_view path);

/// In bytes; 0 when the file cannot be examined.
std::int64_t file_size(std::string_view path);
std::int64_t file_size(std::FILE* file);

/// True when both paths lead to one existing file, however they are spelt or linked.
bool same_file(std::string_view a, std::string_view b);

bool remove_file(std::string_view path);

/// Renames in one step, so that a complete file stands under the name `to` at every moment. A file whose name
/// differs from `to` only in letter case is replaced too. Gives the resulting path, or an empty text on failure.
[[nodiscard]] std::string rename_file(std::string_view from, std::string_view to);

}  // namespace platform
