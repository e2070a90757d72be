#pragma once

#include <cstdint>
#include <cstdio>
#include <list>
#include <string>

#include "base/paths/list_entry.h"
#include "platform/export.h"

/// The static members hold the suite's directory layout and small path and file services; an instance is a list of
/// directory entries, sorted by name without regard to case. Nothing is synchronised.
///
/// `/` and `\` both separate, a drive stands for the root, and a name is found whatever its letter case. A separator
/// that is added to a text is of the kind the text already uses; paths found on disk come back with `/`.
/// Parameters without a name are ignored.
class PELLANOR_EXPORT PathManager {
public:
    /// For the program /app/bin/tool: the root /app/, with dll/, doc/, data/ and the two files in it.
    static void SetAllDir(const std::string& program_path);
    static void SetExeDir(const std::string& program_path);
    static void SetRootDir(const std::string& directory);
    static void SetDllDir(const std::string& directory);
    static void SetDocDir(const std::string& directory);
    static void SetDataDir(const std::string& directory);
    /// Names "orvik3.ini" in the directory.
    static void SetGlobalIni(const std::string& directory);
    /// Names "errdefs.dat" in the directory.
    static void SetErrorFile(const std::string& directory);
    static std::string GetExeDir();
    static std::string GetRootDir();
    static std::string GetDllDir();
    static std::string GetDocDir();
    static std::string GetDataDir();
    static std::string GetGlobalIni();
    static std::string GetErrorFile();

    /// Each is "c:\" at first. A directory ends with a separator unless it is empty.
    static std::string exedir, rootdir, dlldir, docdir, datadir, globalini, errorfile;

    /// What follows the last dot, even if that stands in the name of a folder.
    static std::string GetExtension(const std::string& path);
    /// What follows the last separator.
    static std::string GetName(const std::string& path);
    /// The name without its extension; a dot at its start begins none.
    static std::string GetBaseName(const std::string& path);
    /// What stands before the last separator.
    static std::string GetPath(const std::string& path, int with_separator);
    /// Removes `levels` names from the end and returns 1; when there are too few, it removes what it can and returns 0.
    /// The separator is added only after a removal that succeeded.
    static int GetRoot(std::string& out, const std::string& path, int levels, int with_separator);

    /// Changes the working directory: 0, or -1 on failure. A text of one character or none changes nothing.
    static int Cd(const std::string& path);
    /// The absolute path of a directory: 1, or 0 and an empty text when it cannot be entered.
    static int GetFullPath(std::string& out, const std::string& path, int with_separator);
    /// Looks for the file in its own directory, which must exist, in the working directory and along PATH: 1 or 0.
    static int GetFullName(std::string& out, const std::string& file);
    /// 1 when the name, which may hold wildcards, is found. An empty directory is the root.
    static int FExist(const std::string& name, const std::string& directory, int non_empty_only = 0, int = 0);
    /// Makes every missing level of a path that begins with a letter or a separator. 1 when it exists afterwards.
    static int MakeDir(const std::string& path);
    /// 1, or 0 with the destination as it was. A file is not copied onto itself.
    static int FCopy(const std::string& source, const std::string& destination, int = 0);
    /// 1 when every byte was written and flushed, otherwise 0.
    static int FAppend(const std::string& source, std::FILE* target, int = 0);
    /// 0, or -1 on failure.
    static int FRemove(const std::string& file, int = 0);
    /// Copies and then removes the source, so it works between file systems: 1 or 0.
    static int FRename(const std::string& source, const std::string& destination, int = 0);
    /// All three are 0 on failure.
    static void DiskSpace(char drive, int& free_clusters, int& sectors_per_cluster, int& bytes_per_sector);
    /// Free bytes.
    static double DiskSpace(char drive);
    /// 0 when the file is not found.
    static unsigned long FileSize(const std::string& file, int = 0);

    /// An empty base directory is the root.
    PathManager();
    PathManager(const std::string& base_directory);
    /// A copy has a list of its own, with the same entry current.
    PathManager(const PathManager& other);
    PathManager& operator=(const PathManager& other);
    ~PathManager();

    /// Adds the matches in the base directory to the list and returns their number.
    int Dir(const std::string& pattern, int = 0, int = 0);

    /// Each makes an entry current and returns it; where there is none it returns null and changes nothing.
    const DirEntry* DirFirst();
    const DirEntry* DirLast();
    const DirEntry* DirNext();
    const DirEntry* DirPrev();

    /// Of the current entry; empty or 0 when there is none.
    std::string DirGetFname() const;
    std::string DirGetPathName(int with_separator) const;
    unsigned short DirGetMark() const;
    void DirSetMark(unsigned short bits);
    void DirResetMark(unsigned short bits);

    int DirNFiles() const;
    /// Takes the first entry of that name off the list, after which none is current. -1 for an empty list, else 0.
    int DirRemove(const std::string& name, int = 0);

protected:
    void add_to_list(const ListEntry& node);
    void delete_from_list(const ListEntry* node);

private:
    const DirEntry* move_to(ListEntry* node);
    ListEntry* before(const ListEntry* node);

    std::string base_directory_;
    std::list<ListEntry> nodes_;
    ListEntry* current_ = nullptr;
};

/// A list that can also be filled by attribute and size.
class PELLANOR_EXPORT PathMan : public PathManager {
public:
    using PathManager::Dir;
    using PathManager::PathManager;

    /// Adds the matches that have one of the attributes, or none at all if `include_plain` is set, and returns their
    /// number. The base directory plays no part.
    int Dir(const std::string& pattern, char attribute_mask, int include_plain, int skip_empty, int = 0);
};
