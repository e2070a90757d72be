#include "editor/model/file_names.h"

#include "io/text.h"
#include "platform/path.h"

namespace editor {

std::string with_obs_extension(std::string_view path) {
    return std::string(path) + (io::contains(platform::file_name(path), ".") ? "" : ".obs");
}

std::string piece_name(std::string_view path, int index) {
    constexpr int kLetters = 26;
    std::string name = with_obs_extension(path);
    std::size_t at = name.rfind('.');
    if (at > 0 && platform::to_upper(name[at - 1]) == 'A') name.erase(--at, 1);
    for (int rest = index; rest >= 0; rest = rest / kLetters - 1) {
        name.insert(at, 1, static_cast<char>('a' + rest % kLetters));
    }
    return name;
}

std::string shortened_path(std::string_view path) {
    constexpr std::size_t kMaxShown = 50;
    constexpr std::size_t kMaxFolders = 43;
    constexpr std::string_view kSeparators = "/\\";
    const std::size_t last = path.find_last_of(kSeparators);
    if (path.size() <= kMaxShown || last == std::string_view::npos) return std::string(path);

    const std::size_t kept = path.substr(0, kMaxFolders).find_last_of(kSeparators) + 1;
    if (kept > last) return std::string(path);
    return std::string(path.substr(0, kept)).append("...").append(path.substr(last));
}

}  // namespace editor
