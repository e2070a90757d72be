#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace platform {

/// A file that is written under a temporary name. It is either published whole or removed by the destructor.
class PendingFile {
public:
    /// What becomes of a file that already has the temporary name.
    enum class Leftover {
        kReplace,  ///< the name is ours alone, so the file was left by a run that was killed
        kKeep,     ///< it may be a user's file
    };

    /// Creates the file empty. When the name is in use by another PendingFile, of this process or another, or by a
    /// file that is to be kept, a number is appended to it. On failure errno holds the system's reason.
    static std::optional<PendingFile> create(std::string_view temporary_path, Leftover leftover = Leftover::kReplace);

    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&& other) noexcept;
    ~PendingFile();

    /// Null once the file is closed.
    std::FILE* stream() const { return stream_.get(); }
    const std::string& path() const { return path_; }

    /// Bytes on disk: all that was written once the file is closed.
    std::int64_t size() const;

    /// Waits until what was written has reached the disk.
    [[nodiscard]] bool flush_to_disk();

    /// False when this or any earlier write, flush or close failed. May be called again.
    [[nodiscard]] bool close();

    /// Closes the file and renames it over `final_path`. Gives the resulting path, or an empty text on failure, when
    /// errno holds the system's reason.
    [[nodiscard]] std::string publish(std::string_view final_path);

    /// Publishes the file as the new version of `final_path`: it takes over the old version's permissions, and the
    /// old version is left under `backup_path`. A complete file stands under `final_path` at every moment.
    [[nodiscard]] bool supersede(std::string_view final_path, std::string_view backup_path);

private:
    PendingFile(std::string path, int lock);
    void discard();

    std::string path_;
    int lock_ = -1;  ///< a second descriptor, which holds the lock from the close until the rename
    File stream_;
    bool intact_ = true;
};

}  // namespace platform
