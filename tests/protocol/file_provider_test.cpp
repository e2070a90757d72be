#include "protocol/file_provider.h"

#include <gtest/gtest.h>

namespace {

TEST(ProducedFiles, ListsTheNewestFirstAndRemovesOneMatchIgnoringCase) {
    FProv list;
    EXPECT_EQ(list.first(), nullptr);
    for (const char* name : {"a.obs", "b.obs", "A.OBS", "c.obs"}) list.add(name);
    list.remove("a.OBS");
    list.remove("absent");

    EXPECT_STREQ(list.first(), "c.obs");
    EXPECT_STREQ(list.next(), "b.obs");
    EXPECT_STREQ(list.next(), "a.obs");
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_STREQ(list.first(), "c.obs");
}

}  // namespace
