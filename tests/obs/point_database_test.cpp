/*
 * Tests a file of fixed-size point records: where it lies, how a cached lookup picks a point by
 * name, and what the text dumps look like.
 */
#include "obs/point_database.h"

#include <gmock/gmock.h>

#include "platform/file.h"
#include "support/scratch_folder.h"

namespace obs {
namespace {

PointRecord point_named(std::string_view name, double x) {
    PointRecord point;
    point.name.fill(pad_point_name(name));
    point.pos = {x, 2, 3};
    return point;
}

TEST(PointDatabase, LiesInTheFirstLevelBelowTheRoot) {
    EXPECT_EQ(point_db_path("/proj/day1/raw"), "/proj/corvpts.dbs");
    // The drive is dropped and the backslash separates folders, so proj is the first level here
    // too.
    EXPECT_EQ(point_db_path("C:\\proj"), "/proj/corvpts.dbs");
    EXPECT_EQ(point_db_path("/"), "./corvpts.dbs");
    EXPECT_EQ(point_db_path(""), "./corvpts.dbs");
}

TEST(PointDatabase, FindsTheFirstMatchAmongItsFirstThousandIntactPoints) {
    const support::ScratchFolder folder;
    std::vector<PointRecord> points{point_named("ab", 1), point_named("ab", 2), point_named("AB", 3),
                                    point_named("LONGNAME", 4)};
    // The damaged record is still written and takes its 193 bytes, but the lookup of AB passes
    // over it to the second point, with x = 2.
    points[0].magic.fill("POIX");
    for (int i = 4; i <= 1200; ++i) points.push_back(point_named(std::to_string(i), i));
    platform::File file = platform::open_file("db", platform::OpenMode::kWrite);
    for (const PointRecord& point : points) ASSERT_EQ(write_point(file.get(), point), PointStatus::kOk);
    ASSERT_TRUE(platform::close_file(std::move(file)));
    EXPECT_EQ(platform::file_size("db"), 193 * std::ssize(points));

    const PointCache cache("db");
    EXPECT_EQ(cache.find("AB"), (Xyz{2, 2, 3}));
    // Case is ignored and the ninth character does not count.
    EXPECT_EQ(cache.find("longname2"), (Xyz{4, 2, 3}));
    // From 4 on, entry i is named i. Entry 0 is damaged and not counted, so entry 1000 is the
    // thousandth intact point and 1001 is one too many.
    EXPECT_TRUE(cache.find("1000"));
    EXPECT_FALSE(cache.find("1001"));
}

TEST(PointDatabase, DumpsLabelledLinesOrOneLine) {
    const support::ScratchFolder folder;
    platform::File file = platform::open_file("dump", platform::OpenMode::kWrite);
    ASSERT_TRUE(dump_point(file.get(), point_named("P1", 1)) && dump_point_values(file.get(), point_named("P1", 1)));
    // Closes the file so that buffered text is on disk before it is read back.
    file.reset();
    const std::string text = support::read_file("dump");
    EXPECT_THAT(text, ::testing::StartsWith("magic     : POIN\nlength    : 193 \nname      : P1______\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("\npos       : 1.000000 2.000000 3.000000 \ncov       : 0.0000000e+00 "));
    EXPECT_THAT(text, ::testing::HasSubstr("\nPOIN 193  P1______ "));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 16);
}

}  // namespace
}  // namespace obs
