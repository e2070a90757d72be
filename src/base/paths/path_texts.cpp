// The members of PathManager that work on texts alone: the directory layout and the splitting of paths.
#include "base/paths/path_manager.h"
#include "base/paths/search.h"
#include "platform/ascii.h"
#include "platform/path.h"

namespace {

constexpr const char* kUnset = "c:\\";

std::size_t last_separator(std::string_view path) {
    return path.find_last_of("/\\");
}

// The last separator decides the kind. Without one, as_directory turns "C:" into "C:\" and "data"
// into "data/".
char separator_of(std::string_view path) {
    const std::size_t last = last_separator(path);
    if (last != std::string_view::npos) return path[last];
    return platform::has_drive(path) ? '\\' : '/';
}

std::string as_directory(std::string_view text) {
    std::string directory(platform::trim_space(text));
    // An empty text stays empty, because a separator added to it would turn it into the root.
    if (!directory.empty() && !platform::is_separator(directory.back())) directory += separator_of(directory);
    return directory;
}

}  // namespace

std::string PathManager::exedir = kUnset;
std::string PathManager::rootdir = kUnset;
std::string PathManager::dlldir = kUnset;
std::string PathManager::docdir = kUnset;
std::string PathManager::datadir = kUnset;
std::string PathManager::globalini = kUnset;
std::string PathManager::errorfile = kUnset;

void PathManager::SetAllDir(const std::string& program_path) {
    SetExeDir(program_path);
    std::string root;
    // GetRoot fails when no folder stands above. For "/bin/tool" the root becomes "/"; for
    // "C:\tool" exedir is "C:\" and serves as the root itself. An empty exedir is allowed here,
    // since index 0 then reads the final zero.
    if (GetRoot(root, exedir, 1, 1) == 0) root = platform::is_separator(exedir[0]) ? exedir.substr(0, 1) : exedir;
    SetRootDir(root);
    SetDllDir(root + "dll");
    SetDocDir(root + "doc");
    SetDataDir(root + "data");
    SetGlobalIni(root);
    SetErrorFile(root);
}

void PathManager::SetExeDir(const std::string& program_path) {
    exedir = GetPath(program_path, 1);
}

void PathManager::SetRootDir(const std::string& directory) {
    rootdir = as_directory(directory);
}

void PathManager::SetDllDir(const std::string& directory) {
    dlldir = as_directory(directory);
}

void PathManager::SetDocDir(const std::string& directory) {
    docdir = as_directory(directory);
}

void PathManager::SetDataDir(const std::string& directory) {
    datadir = as_directory(directory);
}

void PathManager::SetGlobalIni(const std::string& directory) {
    globalini = as_directory(directory) + "orvik3.ini";
}

void PathManager::SetErrorFile(const std::string& directory) {
    errorfile = as_directory(directory) + "errdefs.dat";
}

std::string PathManager::GetExeDir() {
    return exedir;
}

std::string PathManager::GetRootDir() {
    return rootdir;
}

std::string PathManager::GetDllDir() {
    return dlldir;
}

std::string PathManager::GetDocDir() {
    return docdir;
}

std::string PathManager::GetDataDir() {
    return datadir;
}

std::string PathManager::GetGlobalIni() {
    return globalini;
}

std::string PathManager::GetErrorFile() {
    return errorfile;
}

std::string PathManager::GetExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? "" : path.substr(dot + 1);
}

std::string PathManager::GetName(const std::string& path) {
    // The length of the path with its separator is where the name begins: 5 for "/app/tool". A
    // text that ends in a separator has an empty name.
    return path.substr(GetPath(path, 1).size());
}

std::string PathManager::GetBaseName(const std::string& path) {
    const std::string name = GetName(path);
    const std::size_t dot = name.rfind('.');
    // Without a dot, rfind gives npos and substr takes the whole name. ".profile" stays whole too,
    // and "a.tar.gz" becomes "a.tar".
    return name.substr(0, dot == 0 ? name.size() : dot);
}

std::string PathManager::GetPath(const std::string& path, int with_separator) {
    const std::size_t last = last_separator(path);
    return last == std::string::npos ? "" : path.substr(0, with_separator != 0 ? last + 1 : last);
}

int PathManager::GetRoot(std::string& out, const std::string& path, int levels, int with_separator) {
    // The new text is built before the assignment, so out and path may be the same string. A
    // separator at the end goes first, since it would otherwise use up a level.
    out = base::without_separator(path);
    for (; levels > 0; --levels) {
        const std::size_t last = last_separator(out);
        // A separator at index 0 is the root; cutting there would leave an empty text.
        if (last == 0 || last == std::string::npos) return 0;
        // The separator is kept at the last level alone, as the next search would find it again.
        // With one level, "/app/bin" is cut to 5 characters, "/app/".
        out.resize(levels == 1 && with_separator != 0 ? last + 1 : last);
    }
    return 1;
}
