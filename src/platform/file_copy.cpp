/*
 * Copies a file's bytes into an open stream or to another path. Both entry points open the source
 * first and hand it to `copy_stream`, which moves it in chunks and flushes the target. `copy_file`
 * chooses its way by what stands at the destination: a regular file or a free name gets a
 * temporary neighbour that is renamed into place, while anything else that exists is written
 * directly.
 */
#include "platform/file_copy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "platform/path.h"
#include "platform/pending_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunkSize = 65536;
constexpr const char* kTemporaryName = "TMP@@CPY";

/// A file that is appended to itself never reaches its end, so only what it holds now is copied.
std::size_t copy_limit(std::FILE* source, std::FILE* target) {
    struct stat in {};
    struct stat out {};
    const bool same = ::fstat(::fileno(source), &in) == 0 && ::fstat(::fileno(target), &out) == 0 &&
                      in.st_dev == out.st_dev && in.st_ino == out.st_ino;
    // A 100-byte file appended to itself gives 100, however much it grows during the copy.
    return same ? static_cast<std::size_t>(in.st_size) : std::numeric_limits<std::size_t>::max();
}

bool copy_stream(std::FILE* source, std::FILE* target) {
    std::vector<char> chunk(kChunkSize);
    for (std::size_t left = copy_limit(source, target); left > 0;) {
        const std::size_t count = std::fread(chunk.data(), 1, std::min(chunk.size(), left), source);
        // Zero means the end or a read error; `ferror` below tells them apart.
        if (count == 0) break;
        if (!write_text(target, {chunk.data(), count})) return false;
        left -= count;
    }
    return std::ferror(source) == 0 && std::fflush(target) == 0;
}

}  // namespace

bool append_file(std::string_view source, std::FILE* target) {
    const File input = open_file(source, OpenMode::kRead);
    return input && target != nullptr && copy_stream(input.get(), target);
}

bool copy_file(std::string_view source, std::string_view destination) {
    const File input = open_file(source, OpenMode::kRead);
    if (!input || same_file(source, destination)) return false;

    std::error_code error;
    std::string path = locate(destination);
    const fs::file_status existing = fs::status(path, error);
    if (fs::is_regular_file(existing)) {
        path = fs::canonical(path, error);  // a link is written through, not replaced
        // A rename asks for write permission on the folder, not on the file, so without this check
        // a read-only file would be replaced.
        if (::access(path.c_str(), W_OK) != 0) return false;
    } else if (fs::exists(existing)) {  // a device or a pipe must stay what it is
        File output = open_file(path, OpenMode::kWrite);
        return output && copy_stream(input.get(), output.get()) && close_file(std::move(output));
    }

    // The copy stands in the destination's own folder because a rename cannot cross file systems.
    auto copy = PendingFile::create(folder_of(path) + kTemporaryName, PendingFile::Leftover::kKeep);
    if (!copy) return false;
    if (fs::exists(existing)) fs::permissions(copy->path(), existing.permissions() & fs::perms::all, error);
    // The data must be on disk before the rename. When a step fails, the destructor of `copy`
    // removes the temporary file.
    return copy_stream(input.get(), copy->stream()) && copy->flush_to_disk() && !copy->publish(path).empty();
}

}  // namespace platform
