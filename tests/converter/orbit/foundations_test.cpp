/*
 * Covers the small building blocks under the orbit code: constants, folding into a period, GPS
 * time and its conversions, positions held in two forms, and sets of satellites. The tests are
 * independent of each other, and most convert a value one way and check it against the other form
 * or convert it back.
 */
#include <cstdlib>
#include <numbers>

#include <gtest/gtest.h>

#include "converter/orbit/fold.h"
#include "converter/orbit/geo_position.h"
#include "converter/orbit/gps_constants.h"
#include "converter/orbit/gps_time.h"
#include "converter/orbit/satellite_set.h"
#include "platform/file.h"
#include "support/scratch_folder.h"

namespace converter {
namespace {

TEST(GpsConstants, AgreeWithTheirDefinitions) {
    EXPECT_DOUBLE_EQ(CGpsConstants::sqrt_gm, std::sqrt(CGpsConstants::gm));
    EXPECT_DOUBLE_EQ(CGpsConstants::f, 1 / 298.257223563);
}

TEST(Fold, StopsAtHalfAPeriodAndEndsForAnyValue) {
    EXPECT_EQ(fold_towards(5000, 0, 10000), 5000);
    EXPECT_EQ(fold_towards(-5001, 0, 10000), 4999);
    EXPECT_EQ(fold_towards(75000, 20000, 10000), 25000);
    // Subtracting 0.1 from 1e300 changes nothing in a double, so a loop that takes off one period
    // at a time would never end.
    EXPECT_TRUE(std::isfinite(fold_towards(1e300, 0, 0.1)));
    // The range is open at its lower end: minus half a week turns into plus half a week.
    EXPECT_EQ(within_half_week(-302400), 302400);
    EXPECT_EQ(within_half_week(302400), 302400);
}

TEST(GpsTime, ConvertsBothWaysInAnyTimeZone) {
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    const struct {
        double seconds;
        int week;
        obs::DateTime date;
    } cases[] = {
        {0, 0, {1980, 1, 6, 0, 0, 0}},
        {604818061, 1000, {1999, 3, 7, 5, 1, 1}},
        {630473145, 1042, {1999, 12, 29, 3, 25, 45}},
        {606623400, 1003, {1999, 3, 28, 2, 30, 0}},  // an hour that this zone skips
    };
    for (const auto& c : cases) {
        CGpsTime time;
        // The added 0.9 s must be cut off, not rounded up. For week 1000 the remainder 604818061 -
        // 604800000 = 18061 s is 05:01:01.
        time.SetGpsSeconds(c.seconds + 0.9);
        EXPECT_EQ(time.GetDate(), c.date);
        EXPECT_EQ(CGpsTime(c.date).GetGpsSeconds(), c.seconds);
        EXPECT_EQ(time.GetGpsWeek(), c.week);
        EXPECT_EQ(time.GetSecondOfWeek(), c.seconds - c.week * 604800.0);
    }
    ::unsetenv("TZ");
}

TEST(GpsTime, TakesTheStampsOfOtherSystems) {
    // The second is even because the MS-DOS stamp, given below as two 16-bit words, counts in
    // steps of two seconds.
    const CGpsTime time(1999, 12, 29, 3, 25, 44);
    EXPECT_EQ(CGpsTime(std::time_t{946437944}), time);
    EXPECT_EQ(CGpsTime(std::uint16_t{0x279D}, std::uint16_t{0x1B36}), time);
    EXPECT_EQ(CGpsTime(FileTime{125909115440000000}), time);
    EXPECT_EQ(time.Format("%a %j %X"), "Wed 363 03:25:44");
}

TEST(GeoPosition, KeepsBothFormsInStep) {
    CGeoPosition point;
    EXPECT_EQ(point.x, 6378137);
    for (const obs::Geodetic& place : {obs::Geodetic{48.25, 11.6, 520}, {-33.9, -70.7, 4000}, {0, 90, -30}}) {
        const obs::Xyz xyz = obs::geodetic_to_xyz(place);
        point.SetXYZ(xyz[0], xyz[1], xyz[2]);
        EXPECT_NEAR(obs::rad_to_deg(point.lat), place.latitude_deg, 1e-8);
        EXPECT_NEAR(point.h, place.height_m, 0.002);

        // The offsets 3, 4 and 12 give a distance of exactly 13, since 9 + 16 + 144 = 169. The
        // shift back is made in the other form, so both must have followed.
        point.ShiftNEU(3, -4, 12);
        EXPECT_NEAR(obs::distance({point.x, point.y, point.z}, xyz), 13, 0.002);
        EXPECT_GT(obs::rad_to_deg(point.lat), place.latitude_deg);
        point.ShiftXYZ(xyz[0] - point.x, xyz[1] - point.y, xyz[2] - point.z);
        EXPECT_NEAR(obs::rad_to_deg(point.lon), place.longitude_deg, 1e-8);
    }
    // On the axis the distance from it is zero, so a latitude found by dividing by that distance
    // would fail here.
    point.SetXYZ(0, 0, 6356752.314);
    EXPECT_EQ(point.lat, std::numbers::pi / 2);
    EXPECT_NEAR(point.h, 0, 0.002);
    point.SetXYZ(NAN, 1, 1);  // must end
}

TEST(SatelliteSet, CombinesWalksAndStoresItsMembers) {
    CSet set = CSet() + 30 + 4;
    // Toggling takes 31 out again, which leaves 0, 4 and 30. Format prints each index plus one.
    set.Add(0).Add(31).Toggle(31).Add(7).Remove(7);
    EXPECT_EQ(set.Format(), "01, 05, 31");
    EXPECT_EQ((set & CSet(0x11)) | CSet(0x2), 0x13U);
    EXPECT_EQ((set ^ ~set).GetCount(), 32);

    std::vector<int> walk;
    int i = set.GetFirst();
    // GetNext moves i itself and leaves kNone in it at the end. Called with kNone, it starts again
    // at the first member.
    for (; i != CSet::kNone; set.GetNext(i)) walk.push_back(i);
    EXPECT_EQ(walk, (std::vector{0, 4, 30}));
    EXPECT_EQ(set.GetNext(i), 0);

    const support::ScratchFolder folder;
    ASSERT_TRUE(set.Serialize(platform::open_file("set", platform::OpenMode::kWrite).get(), CSet::Archive::kStoring));
    // Bits 0 and 4 make 0x11 in the first byte, and bit 30 makes 0x40 in the last. The length is
    // given because the text contains zero bytes.
    EXPECT_EQ(support::read_file("set"), std::string("\x11\0\0\x40", 4));
    CSet loaded;
    const platform::File file = platform::open_file("set", platform::OpenMode::kRead);
    EXPECT_TRUE(loaded.Serialize(file.get(), CSet::Archive::kLoading));
    // The file is used up, so this load fails, and the set read before must stay intact.
    EXPECT_FALSE(loaded.Serialize(file.get(), CSet::Archive::kLoading));
    EXPECT_EQ(loaded, set);
}

}  // namespace
}  // namespace converter
