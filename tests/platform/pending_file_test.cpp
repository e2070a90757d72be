/*
 * Tests that work done under a temporary name appears under its final name only through a
 * successful publish, and is removed when an unpublished PendingFile goes out of scope.
 */
#include "platform/pending_file.h"

#include <gmock/gmock.h>

#include "support/scratch_folder.h"

namespace platform {
namespace {

using ::testing::ElementsAre;

TEST(PendingFile, ReplacesALeftoverButNotAFileInUseOrOneToKeep) {
    const support::ScratchFolder folder;
    folder.write("work.tmp", "left by a killed run");
    folder.write("mine", "a user's file");
    {
        auto first = PendingFile::create("work.tmp").value();
        ASSERT_TRUE(write_text(first.stream(), "first") && first.close());
        // The first file is closed but not yet published, so it still counts as in use and the
        // second must get its own.
        auto second = PendingFile::create("work.tmp").value();
        const auto third = PendingFile::create("mine", PendingFile::Leftover::kKeep).value();
        ASSERT_TRUE(write_text(second.stream(), "second"));
        EXPECT_EQ(first.publish("a"), "a");
        EXPECT_EQ(second.publish("b"), "b");
    }
    EXPECT_THAT(folder.names(), ElementsAre("a", "b", "mine"));
    EXPECT_EQ(support::read_file("a") + support::read_file("b") + support::read_file("mine"),
              "firstseconda user's file");
}

TEST(PendingFile, IsNotPublishedAfterAFailedWrite) {
    const support::ScratchFolder folder;
    folder.write("result", "old");
    {
        auto file = PendingFile::create("work.tmp").value();
        {
            const support::FileSizeLimit limit(10);
            EXPECT_FALSE(write_text(file.stream(), std::string(200000, 'x')));
        }
        // The limit is out of scope by now, so publish has to remember the failed write. It
        // returns an empty name and leaves the old result alone.
        EXPECT_EQ(file.publish("result"), "");
    }
    EXPECT_THAT(folder.names(), ElementsAre("result"));
    EXPECT_EQ(support::read_file("result"), "old");
}

}  // namespace
}  // namespace platform
