#include "platform/pending_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/path.h"

namespace platform {
namespace {

constexpr int kMaxAttempts = 1000;

/// Locks an open file and confirms that `path` still leads to it. A file system without locks counts as locked.
bool claim(int descriptor, const std::string& path) {
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino;
}

/// Removes the file unless somebody is still writing it. False when something that cannot be removed is in the way.
bool remove_leftover(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const bool in_use = descriptor >= 0 && !claim(descriptor, path);
    const bool settled = in_use || ::unlink(path.c_str()) == 0 || errno == ENOENT;
    // The reason why the file could not be removed is the caller's to report.
    const int reason = errno;
    if (descriptor >= 0) ::close(descriptor);
    errno = reason;
    return settled;
}

/// Gives a file a second name, or a copy where the file system has no links. `spare` is a name to work with.
bool back_up(const std::string& path, const std::string& spare, std::string_view backup_path) {
    std::error_code error;
    std::filesystem::remove(spare, error);
    const bool made = ::link(path.c_str(), spare.c_str()) == 0 || std::filesystem::copy_file(path, spare, error);
    const bool named = made && !rename_file(spare, backup_path).empty();
    std::filesystem::remove(spare, error);
    return named;
}

}  // namespace

std::optional<PendingFile> PendingFile::create(std::string_view temporary_path, Leftover leftover) {
    const std::string base = locate(temporary_path);
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const std::string path = attempt == 0 ? base : base + std::to_string(attempt);
        if (leftover == Leftover::kReplace && !remove_leftover(path)) return std::nullopt;

        const int lock = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (lock < 0 && errno != EEXIST) return std::nullopt;
        if (lock < 0) continue;
        if (!claim(lock, path)) {
            ::close(lock);
            continue;
        }
        PendingFile file(path, lock);
        if (!file.stream_) return std::nullopt;
        return file;
    }
    return std::nullopt;
}

PendingFile::PendingFile(std::string path, int lock)
    : path_(std::move(path)),
      lock_(lock),
      stream_(adopt_descriptor(::fcntl(lock, F_DUPFD_CLOEXEC, 0), OpenMode::kUpdate)) {}

PendingFile::PendingFile(PendingFile&& other) noexcept {
    *this = std::move(other);
}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
    if (this == &other) return *this;
    discard();
    path_ = std::move(other.path_);
    lock_ = std::exchange(other.lock_, -1);
    stream_ = std::move(other.stream_);
    intact_ = other.intact_;
    return *this;
}

PendingFile::~PendingFile() {
    discard();
}

void PendingFile::discard() {
    stream_.reset();
    if (lock_ < 0) return;
    ::unlink(path_.c_str());
    ::close(std::exchange(lock_, -1));
}

std::int64_t PendingFile::size() const {
    return file_size(path_);
}

bool PendingFile::flush_to_disk() {
    intact_ = intact_ && (!stream_ || std::fflush(stream_.get()) == 0) && ::fsync(lock_) == 0;
    return intact_;
}

bool PendingFile::close() {
    if (stream_) intact_ = close_file(std::move(stream_)) && intact_;
    return intact_;
}

std::string PendingFile::publish(std::string_view final_path) {
    if (lock_ < 0 || !close()) return {};
    std::string published = rename_file(path_, final_path);
    if (!published.empty()) ::close(std::exchange(lock_, -1));
    return published;
}

bool PendingFile::supersede(std::string_view final_path, std::string_view backup_path) {
    if (lock_ < 0 || !close()) return false;
    const std::string old_version = locate(final_path);
    if (struct stat status{}; ::stat(old_version.c_str(), &status) == 0) {
        ::fchmod(lock_, status.st_mode & ACCESSPERMS);
        if (!back_up(old_version, path_ + "%", backup_path)) return false;
    }
    return !publish(old_version).empty();
}

}  // namespace platform
