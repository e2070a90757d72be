/*
 * Exercises PathManager against a real scratch folder, after two tests that work on path texts
 * alone. The static functions find, make, copy and measure files by names in DOS or Unix spelling,
 * matching existing names in any case; the list objects collect directory entries and walk them
 * with a cursor. Relative names resolve against the scratch folder, which is the current folder
 * while the fixture lives. The layout folders, the current folder and PATH are state of the whole
 * process, so the order of steps within a test matters.
 */
#include <dirent.h>  // must be able to stand beside our headers

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gmock/gmock.h>

#include "base/morbel.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using P = PathManager;
using support::read_file;
using testing::ElementsAre;

// The root is the folder above the program's, or the same one when there is nothing above, as for
// C:\a.exe. The separator in the derived folders is the one that the program's path uses, which
// the test takes from the last character of the root.
TEST(PathTexts, LayoutFollowsFromTheProgramsPath) {
    for (const auto& [program, exe, root] :
         {std::tuple("C:\\app\\bin\\a.exe", "C:\\app\\bin\\", std::string("C:\\app\\")),
          {"C:\\a.exe", "C:\\", "C:\\"},
          {"/opt/App/bin/a", "/opt/App/bin/", "/opt/App/"},
          {"/bin/a", "/bin/", "/"}}) {
        P::SetAllDir(program);
        EXPECT_THAT((std::vector{P::GetExeDir(), P::GetRootDir(), P::GetDllDir(), P::GetDocDir(), P::GetDataDir(),
                                 P::GetGlobalIni(), P::GetErrorFile()}),
                    ElementsAre(exe, root, root + "dll" + root.back(), root + "doc" + root.back(),
                                root + "data" + root.back(), root + "orvik3.ini", root + "errdefs.dat"));
    }
    // Surrounding blanks are cut off, so a text of blanks ends up empty.
    P::SetDataDir("  ");
    EXPECT_EQ(P::GetDataDir(), "");
}

TEST(PathTexts, Splits) {
    EXPECT_EQ(P::GetExtension("C:\\a.b\\file"), "b\\file");
    EXPECT_EQ(P::GetExtension("file"), "");
    // A leading dot belongs to the name, and of several extensions just the last is removed:
    // name.tar.gz gives name.tar.
    EXPECT_EQ(P::GetBaseName("/home/.profile"), ".profile");
    EXPECT_EQ(P::GetBaseName("a.b\\name.tar.gz"), "name.tar");
    EXPECT_EQ(P::GetPath("a\\b/c", 0), "a\\b");
    for (const auto& [levels, flag, result, root] :
         {std::tuple(-1, 1, 1, "C:\\a\\b\\c"), {2, 0, 1, "C:\\a"}, {3, 1, 1, "C:\\"}, {4, 1, 0, "C:"}}) {
        std::string path = "C:\\a\\b\\c\\";
        EXPECT_EQ(P::GetRoot(path, path, levels, flag), result);
        EXPECT_EQ(path, root);
    }
}

class Paths : public testing::Test {
protected:
    // Resolves symbolic links, since the scratch folder may itself lie behind one. The name must
    // exist, or canonical throws.
    std::string real(const char* name) const { return fs::canonical(folder.path(name)); }

    support::ScratchFolder folder;
};

TEST_F(Paths, FoldersAreFoundInAnyCaseAndMadeAsSpelt) {
    folder.write("Survey/file", "");
    // The existing Survey is reused although it is spelt SURVEY, while the parts that are new keep
    // their spelling.
    EXPECT_EQ(P::MakeDir("SURVEY\\Day1\\a\\"), 1);
    EXPECT_EQ(P::MakeDir(folder.path("x/Y")), 1);
    EXPECT_TRUE(fs::is_directory("Survey/Day1/a") && fs::is_directory("x/Y") && !fs::exists("SURVEY"));
    for (const char* refused : {"", "1st", "Survey/file", "Survey/file/below"}) EXPECT_EQ(P::MakeDir(refused), 0);

    std::string full;
    // Trims the blanks, converts the separators and resolves "..". The last argument asks for a
    // closing slash.
    EXPECT_EQ(P::GetFullPath(full, " survey\\day1\\..\\ ", 1), 1);
    EXPECT_EQ(full, real("Survey") + "/");
    EXPECT_EQ(P::GetFullPath(full, "x", 0), 1);  // though Cd ignores a name this short
    EXPECT_EQ(full, real("x"));
    EXPECT_EQ(P::GetFullPath(full, "Survey/file", 1), 0);
    // A failure clears the output, so no earlier result is left to be mistaken for the new one.
    EXPECT_EQ(full, "");

    EXPECT_EQ(P::Cd("missing"), -1);
    // The 0 does not prove a change of folder; the next line shows that the current one stayed.
    EXPECT_EQ(P::Cd("x"), 0);
    EXPECT_EQ(fs::current_path(), real("."));
    EXPECT_EQ(P::Cd("survey\\"), 0);
    EXPECT_EQ(fs::current_path(), real("Survey"));
    // A bare drive letter leads to the root, whichever letter it is in this test.
    EXPECT_EQ(P::Cd("D:"), 0);
    EXPECT_EQ(fs::current_path(), "/");
}

TEST_F(Paths, FilesAreFoundByWildcardAndAlongThePath) {
    for (const char* name : {"own/One", "One", "Two", "bin/Two", "bin/Three"}) folder.write(name, "12345");
    folder.write("own/empty.dat", "");
    EXPECT_EQ(P::FExist("*.DAT", "OWN\\"), 1);
    // The one match has no bytes, and the third argument leaves such files out.
    EXPECT_EQ(P::FExist("*.DAT", "own", 1), 0);
    EXPECT_EQ(P::FileSize("OWN\\one"), 5U);
    EXPECT_EQ(P::FileSize("own"), 0U);

    // PATH belongs to the process and is put back at the end. Both ';' and ':' separate its
    // entries, and folders that do not exist are passed over.
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", ("C:\\none;/none:" + real("bin")).c_str(), 1);
    std::string full;
    // The name is tried as given, then without its folder in the current folder, then along PATH.
    // So own/two gives Two and not bin/Two, and three is found in bin.
    for (const auto& [name, found] : {std::pair("own\\ONE", "own/One"), {"own/two", "Two"}, {"three", "bin/Three"}}) {
        EXPECT_EQ(P::GetFullName(full, name), 1);
        EXPECT_EQ(full, real(found));
    }
    EXPECT_EQ(P::GetFullName(full, "four"), 0);
    // Two exists, but the folder in front of it does not, and that ends the search.
    EXPECT_EQ(P::GetFullName(full, "missing/Two"), 0);
    ::setenv("PATH", path.c_str(), 1);
}

TEST_F(Paths, CopiesMovesAndAppends) {
    // Zero bytes, a CR LF pair and a DOS end-of-file mark would be changed or end the copy early
    // if the data were handled as text.
    const std::string content = std::string(200000, '\0') + "\r\n\x1A";
    folder.write("a", content);
    fs::permissions(folder.write("b", "old"), fs::perms::owner_all);
    fs::create_symlink("b", "link");
    // The copy goes through the link into b, so b gets the content but keeps its permissions.
    EXPECT_EQ(P::FCopy("A", "link"), 1);
    EXPECT_EQ(fs::status("b").permissions(), fs::perms::owner_all);
    EXPECT_EQ(P::FRename("a", "c"), 1);
    EXPECT_EQ(P::FRemove("a"), -1);

    std::FILE* target = std::fopen("c", "ab");
    // The file is appended to itself, so the length must be settled beforehand, or the copy would
    // chase its own output. Content becomes twice content, and b, a copy of it, adds the third.
    EXPECT_EQ(P::FAppend("c", target), 1);
    EXPECT_EQ(P::FAppend("b", target), 1);
    EXPECT_EQ(P::FAppend("a", target), 0);
    std::fclose(target);
    EXPECT_TRUE(read_file("c") == content + content + content);
}

TEST_F(Paths, FailedCopyHarmsNeitherFile) {
    folder.write("source", std::string(100, 's'));
    folder.write("target", "old");
    // A second name for the same file. Copying one to the other and then deleting the source would
    // lose the data, so the paths alone are not enough to compare.
    fs::create_hard_link("source", "twin");
    for (const char* same : {"source", "./SOURCE", "twin"}) EXPECT_EQ(P::FRename("source", same), 0) << same;
    EXPECT_EQ(P::FCopy("missing", "target"), 0);
    // Opening the source proves nothing; the target may be touched only after reading has worked.
    EXPECT_EQ(P::FCopy("/proc/self/mem", "target"), 0) << "opens, but cannot be read";
    {
        // The source has 100 bytes, so writing fails halfway. The block lifts the limit before the
        // files are checked.
        const support::FileSizeLimit full_disk(50);
        std::FILE* stream = std::tmpfile();
        EXPECT_EQ(P::FAppend("source", stream), 0);
        std::fclose(stream);
        EXPECT_EQ(P::FRename("source", "target"), 0);
    }
    // Shows that the failed copies left no temporary file and that the failed rename did not
    // remove its source.
    EXPECT_THAT(folder.names(), ElementsAre("source", "target", "twin"));
    EXPECT_EQ(read_file("source").size(), 100U);
    EXPECT_EQ(read_file("target"), "old");
}

TEST_F(Paths, DriveStandsForTheRoot) {
    const fs::space_info root = fs::space("/");
    // The free space may change between the two measurements, so a twentieth of the capacity is
    // allowed as difference.
    EXPECT_NEAR(P::DiskSpace('c'), double(root.available), double(root.capacity) / 20);
    EXPECT_EQ(P::DiskSpace('?'), 0);
}

// Moves the list's cursor: after the loop the last entry stays current, and callers go on from
// there with DirPrev.
std::vector<std::string> names_in(PathManager& list) {
    std::vector<std::string> names;
    for (const DirEntry* entry = list.DirFirst(); entry != nullptr; entry = list.DirNext())
        names.push_back(entry->name);
    return names;
}

TEST_F(Paths, ListIsSortedWalkedAndMarked) {
    for (const char* name : {"Data/C.TXT", "Data/a very long name.txt", "Data/B.obs"}) folder.write(name, "123");
    PathManager list(" DATA\\ ");
    // Before the first Dir there is no list, which gives -1; once there is one, a name that is not
    // in it gives 0.
    EXPECT_EQ(list.DirRemove("x"), -1);
    EXPECT_EQ(list.Dir("*.txt"), 2);
    // Dir adds to the list and returns the number added: 2 and then 1 make the three names below.
    EXPECT_EQ(list.Dir("*.obs"), 1);
    // Filling the list selects no entry, so until DirFirst there is no next entry and no name.
    EXPECT_EQ(list.DirNext(), nullptr);
    EXPECT_EQ(list.DirGetFname() + list.DirGetPathName(1), "");
    EXPECT_THAT(names_in(list), ElementsAre("a very long name.txt", "B.obs", "C.TXT"));
    EXPECT_EQ(list.DirGetPathName(1) + list.DirGetFname(), "Data/C.TXT");

    EXPECT_EQ(list.DirPrev()->size, 3);
    // Marks are bits and belong to one entry: 6 and 8 give 14, and clearing 2 leaves 12. The entry
    // before it still has 0.
    list.DirSetMark(6);
    list.DirSetMark(8);
    list.DirResetMark(2);
    EXPECT_EQ(list.DirGetMark(), 12);
    EXPECT_EQ(list.DirPrev()->mark, 0);
    EXPECT_EQ(list.DirPrev(), nullptr);

    EXPECT_EQ(list.DirRemove("missing"), 0);
    // The result is 0 here as well, so it does not tell whether an entry was removed; the list
    // does.
    EXPECT_EQ(list.DirRemove("b.OBS"), 0);
    EXPECT_THAT(names_in(list), ElementsAre("a very long name.txt", "C.TXT"));
}

TEST_F(Paths, CopyOfAListOutlivesTheOriginal) {
    for (const char* name : {"a", "b", "c"}) folder.write(name, "");
    auto original = std::make_unique<PathMan>(".");
    original->Dir("*.*");
    original->DirLast();
    // The copy takes over the entries and the cursor, which stands on c. Changing and then
    // destroying the original shows that nothing is shared, and DirPrev on the copy gives b.
    PathMan copy = *original;
    original->DirRemove("b");
    original.reset();
    EXPECT_EQ(copy.DirPrev()->name, "b");
    EXPECT_THAT(names_in(copy), ElementsAre("a", "b", "c"));
}

TEST_F(Paths, ListIsFilteredByAttributeAndSize) {
    for (const char* name : {"plain", ".hidden", "locked", "folder/inner"}) folder.write(name, "1");
    folder.write("empty", "");
    fs::permissions("locked", fs::perms::owner_read);
    // No folder has the name given to the constructor, and the entries come from the current
    // folder.
    const auto listed = [](char mask, int include_plain, int skip_empty) {
        PathMan list("ignored");
        const int added = list.Dir("*.*", mask, include_plain, skip_empty);
        EXPECT_EQ(added, list.DirNFiles());
        return names_in(list);
    };
    EXPECT_THAT(listed(dos::kDirectory, 0, 0), ElementsAre("folder"));
    // With a mask of 0, .hidden and locked are held back although plain files are wanted; the mask
    // in the next line lets them in.
    EXPECT_THAT(listed(0, 1, 0), ElementsAre("empty", "plain"));
    EXPECT_THAT(listed(0x13, 1, 1), ElementsAre(".hidden", "locked", "plain"));
}

TEST(ListEntry, IsBuiltFromAFindRecord) {
    // The record holds no folder, so that is passed separately, and the mark starts at 0.
    const dos::dirent found{{}, 0x20, 1, 2, 3, "SITE0010.OBS"};
    const DirEntry e = ListEntry(&found, "C:").entry;
    EXPECT_EQ(std::tuple(e.name, e.directory, e.attribute, e.time, e.date, e.size, e.mark),
              std::tuple("SITE0010.OBS", "C:", 0x20, 1, 2, 3, 0));
}

}  // namespace
