/*
 * Takes paths apart and joins them as text. split_path cuts the name at the first dot and
 * with_extension at the last: "a.b.c" splits into "a" and "b.c", but with extension "x" becomes
 * "a.b.x".
 */
#include "decoder/toolkit/paths.h"

#include "io/text.h"
#include "platform/path.h"

namespace decoder::DecoderTools {

PathParts split_path(std::string_view path) {
    PathParts parts;
    parts.directory = platform::native_path(platform::folder_of(path));
    if (platform::has_drive(path)) {
        parts.drive = path.substr(0, 1);
        if (parts.directory.starts_with('/')) parts.directory.erase(0, 1);
    }
    if (parts.directory.size() > 1) parts.directory.pop_back();

    const std::string_view file = platform::file_name(path);
    parts.name = file.substr(0, file.find('.'));
    parts.extension = io::columns(file, parts.name.size() + 1);
    return parts;
}

std::string make_path(const PathParts& parts) {
    std::string path = parts.drive.empty() ? parts.directory : parts.drive + ":/" + parts.directory;
    // An empty path gets no slash, which would turn a relative name into one at the root.
    if (!path.empty() && !path.ends_with('/')) path += '/';
    return path + parts.name + '.' + parts.extension;
}

std::string with_extension(std::string_view path, std::string_view extension) {
    const std::string_view file = platform::file_name(path);
    // Without a dot rfind gives npos, so the whole name is kept.
    return platform::folder_of(path).append(file.substr(0, file.rfind('.'))).append(".").append(extension);
}

}  // namespace decoder::DecoderTools
