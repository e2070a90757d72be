/*
 * Gives a test its own place on disk and a way to make writes fail. Making a folder moves the
 * process into it, and destroying it moves the process back and deletes everything below. The
 * working directory and the size limit belong to the whole process, so nested objects must end in
 * reverse order.
 */
#include "support/scratch_folder.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace support {
namespace fs = std::filesystem;

namespace {

// Changes only the soft limit and returns the one it replaced, which the swap leaves in `bytes`.
// The hard limit stays, so the old value can be restored.
rlim_t exchange_size_limit(rlim_t bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    std::swap(limit.rlim_cur, bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return bytes;
}

}  // namespace

ScratchFolder::ScratchFolder()
    : root_(fs::temp_directory_path() / "pellanor-XXXXXX"), previous_directory_(fs::current_path()) {
    if (::mkdtemp(root_.data()) == nullptr) throw std::runtime_error("cannot create " + root_);
    fs::current_path(root_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The process leaves the folder before it is deleted, and the error code keeps a failure from
    // throwing out of the destructor.
    fs::current_path(previous_directory_, ignored);
    fs::remove_all(root_, ignored);
}

std::string ScratchFolder::path(std::string_view name) const {
    return (root_ + '/').append(name);
}

std::string ScratchFolder::write(std::string_view name, std::string_view content) const {
    fs::create_directories(fs::path(path(name)).parent_path());
    std::ofstream file(path(name), std::ios::binary);
    // The flush brings out a failure that buffering would otherwise hide until the file closes.
    if (!(file << content << std::flush)) throw std::runtime_error("cannot write " + path(name));
    return path(name);
}

std::string ScratchFolder::copy_in(const std::string& source) const {
    return write(fs::path(source).filename().string(), read_file(source));
}

std::vector<std::string> ScratchFolder::names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root_)) {
        if (!entry.is_directory()) found.push_back(entry.path().lexically_relative(root_));
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string read_file(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::string real_data(std::string_view name) {
    const char* folder = std::getenv("REAL_DATA_DIR");
    if (folder == nullptr || *folder == '\0') return {};
    return fs::path(folder) / name;
}

FileSizeLimit::FileSizeLimit(std::int64_t bytes) : previous_limit_(exchange_size_limit(static_cast<rlim_t>(bytes))) {
    // By default this signal ends the process; once ignored, a write past the limit returns an
    // error instead.
    std::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit() {
    exchange_size_limit(previous_limit_);
}

}  // namespace support
