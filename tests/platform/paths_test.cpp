/*
 * Tests that paths and wildcards in Windows style find files on a system with case-sensitive
 * names.
 */
#include <sys/stat.h>

#include <gmock/gmock.h>

#include "platform/directory.h"
#include "platform/file.h"
#include "platform/path.h"
#include "support/scratch_folder.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> listed(std::string_view pattern) {
    std::vector<std::string> paths;
    for (const DirectoryEntry& entry : list_files(pattern)) paths.push_back(entry.path);
    return paths;
}

TEST(Paths, FindAFileAsWindowsSpellsItAndPreferTheExactName) {
    const support::ScratchFolder folder;
    folder.write("Day1/Site.obs", "1");
    folder.write("Day1/SITE.OBS", "22");

    EXPECT_EQ(locate("DAY1\\Site.obs"), "Day1/Site.obs");
    // Neither name matches exactly, and the one that comes first in byte order is taken.
    EXPECT_EQ(locate("day1/site.obs"), "Day1/SITE.OBS");
    // The existing folder gets its real spelling, and the rest stays as given.
    EXPECT_EQ(locate("day1/New/File"), "Day1/New/File");
    EXPECT_EQ(file_size("C:" + folder.path("day1\\SITE.OBS")), 2);
    EXPECT_EQ(file_name("C:x.dat"), "x.dat");
    EXPECT_EQ(file_name("at 12:30.dat"), "at 12:30.dat");
}

TEST(Wildcards, ListRegularFilesSortedWithoutRegardToCase) {
    const support::ScratchFolder folder;
    for (const char* name : {"d/b.DAT", "d/a.dat", "d/C.dat", "d/plain", "d/odd?.dat", "d/odd1.dat", "d/sub.dat/x"}) {
        folder.write(name, "x");
    }
    ASSERT_EQ(::mkfifo("d/pipe.dat", 0600), 0);

    EXPECT_THAT(listed("D\\?.dat"), ElementsAre("d/a.dat", "d/b.DAT", "d/C.dat"));
    EXPECT_THAT(listed("d/p*.*"), ElementsAre("d/plain"));
    // A file of exactly this name wins over the pattern, so odd1.dat is not listed.
    EXPECT_THAT(listed("d/odd?.dat"), ElementsAre("d/odd?.dat"));
    // The folder sub.dat and the pipe are left out, while plain matches without a dot.
    EXPECT_EQ(listed("d/*.*").size(), 6U);
    EXPECT_TRUE(listed("absent/*").empty());
    // Opening a pipe for reading can wait for a writer, so it has to be refused without blocking.
    EXPECT_EQ(open_file("d/pipe.dat", OpenMode::kRead), nullptr);
}

}  // namespace
}  // namespace platform
