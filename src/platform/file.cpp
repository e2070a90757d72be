#include "platform/file.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/path.h"

namespace platform {
namespace {

constexpr std::size_t kBufferSize = 65536;

struct ModeFlags {
    int descriptor;
    const char* stream;
};

ModeFlags flags_of(OpenMode mode) {
    switch (mode) {
        case OpenMode::kWrite: return {O_WRONLY | O_CREAT | O_TRUNC, "wb"};
        case OpenMode::kAppend: return {O_WRONLY | O_CREAT | O_APPEND, "ab"};
        case OpenMode::kUpdate: return {O_RDWR, "r+b"};
        case OpenMode::kRead: break;
    }
    return {O_RDONLY | O_NONBLOCK, "rb"};
}

std::optional<struct stat> status_of(std::string_view path) {
    struct stat status {};
    if (::stat(locate(path).c_str(), &status) != 0) return std::nullopt;
    return status;
}

}  // namespace

File open_file(std::string_view path, OpenMode mode) {
    const int descriptor = ::open(locate(path).c_str(), flags_of(mode).descriptor | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    if (mode == OpenMode::kRead && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(descriptor);
        return nullptr;
    }
    return adopt_descriptor(descriptor, mode);
}

File adopt_descriptor(int descriptor, OpenMode mode) {
    File file(::fdopen(descriptor, flags_of(mode).stream));
    if (!file) {
        ::close(descriptor);
        return nullptr;
    }
    file.get_deleter().buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
    std::setvbuf(file.get(), file.get_deleter().buffer.get(), _IOFBF, kBufferSize);
    return file;
}

bool close_file(File file) {
    if (!file) return false;
    const bool written = std::ferror(file.get()) == 0;
    return std::fclose(file.release()) == 0 && written;
}

bool write_text(std::FILE* file, std::string_view text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

bool seek(std::FILE* file, std::int64_t offset) {
    return ::fseeko(file, offset, SEEK_SET) == 0;
}

std::int64_t tell(std::FILE* file) {
    return ::ftello(file);
}

bool can_read_back(std::FILE* file) {
    struct stat status {};
    return ::__freadable(file) != 0 && ::__fwritable(file) != 0 && ::fstat(::fileno(file), &status) == 0 &&
           S_ISREG(status.st_mode);
}

bool truncate(std::FILE* file, std::int64_t size) {
    return std::fflush(file) == 0 && ::ftruncate(::fileno(file), size) == 0;
}

bool exists(std::string_view path) {
    return status_of(path).has_value();
}

std::int64_t file_size(std::string_view path) {
    const auto status = status_of(path);
    return status ? status->st_size : 0;
}

std::int64_t file_size(std::FILE* file) {
    struct stat status {};
    return ::fstat(::fileno(file), &status) == 0 ? status.st_size : 0;
}

bool same_file(std::string_view a, std::string_view b) {
    const auto first = status_of(a);
    const auto second = status_of(b);
    return first && second && first->st_dev == second->st_dev && first->st_ino == second->st_ino;
}

bool remove_file(std::string_view path) {
    return ::unlink(locate(path).c_str()) == 0;
}

std::string rename_file(std::string_view from, std::string_view to) {
    std::string existing = locate(to);
    if (std::rename(locate(from).c_str(), existing.c_str()) != 0) return {};
    // The content is in place; taking the spelling that was asked for is only a courtesy.
    std::string wanted = folder_of(existing).append(file_name(to));
    if (wanted == existing || std::rename(existing.c_str(), wanted.c_str()) != 0) return existing;
    return wanted;
}

}  // namespace platform
