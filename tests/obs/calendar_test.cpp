/*
 * Checks the date and position conversions against std::chrono and against known values, often in
 * both directions. The chosen cases lie where such code tends to slip: leap years, week ends,
 * rounding up to a new day, and the Earth's axis.
 */
#include "obs/calendar.h"

#include <chrono>

#include <gtest/gtest.h>

#include "obs/geodesy.h"

namespace obs {
namespace {

TEST(Calendar, AgreesWithTheStandardLibraryOnEveryDay) {
    using namespace std::chrono;
    // The range includes both 2000, a leap year, and 2100, which is not one.
    for (int mjd = 38467; mjd < 90000; ++mjd) {
        // Modified Julian day 0 is 17 November 1858; adding half a day gives noon, away from any
        // rounding at midnight.
        const year_month_day day(sys_days(1858y / 11 / 17) + days(mjd));
        const DateTime noon{
            int{day.year()}, static_cast<int>(unsigned{day.month()}), static_cast<int>(unsigned{day.day()}), 12, 0, 0};
        ASSERT_EQ(mjd_to_date(mjd + 0.5), noon);
        ASSERT_EQ(date_to_mjd(noon.year, noon.month, noon.day), mjd);
    }
}

TEST(Calendar, RoundsAnEpochBeforeItSplitsIt) {
    // Six days are 518400 seconds, so this epoch lies just under midnight. Splitting before
    // rounding would give 60 seconds on 31 December. Below, a negative time reaches back into the
    // previous week.
    EXPECT_EQ(gps_time_to_date(518399.99999996, 1042), (DateTime{2000, 1, 1, 0, 0, 0}));
    EXPECT_EQ(gps_time_to_date(-0.25, 1043), (DateTime{2000, 1, 1, 23, 59, 59.75}));
    EXPECT_EQ(day_of_year({2000, 12, 31}), 366);
}

TEST(Calendar, FindsTheWeekOfADate) {
    const double mjd = date_time_to_mjd({1999, 8, 21, 23, 59, 47});
    const WeekTime time = mjd_to_gps_time(mjd);
    EXPECT_EQ(time.week, 1023);
    // A double holding a day number of this size resolves about 0.6 microseconds, hence the
    // tolerance. The time is 13 seconds before the week's end: 604800 - 13 = 604787.
    EXPECT_NEAR(time.seconds, 604787, 1e-6);
    EXPECT_DOUBLE_EQ(gps_time_to_mjd(604787, 1023), mjd);
}

TEST(Geodesy, ConvertsBothWaysInEveryQuadrantAndOnTheAxis) {
    EXPECT_LT(distance(geodetic_to_xyz({45, 45, 0}), {3194419.1451, 3194419.1451, 4487348.4088}), 0.001);
    for (const Geodetic& place : {Geodetic{52, 4, 75}, {-33, 151, -30}, {0.001, -179.5, 8848}, {-89.9, -70, 2800}}) {
        const Geodetic back = xyz_to_geodetic(geodetic_to_xyz(place));
        EXPECT_NEAR(back.latitude_deg, place.latitude_deg, 1e-8);
        EXPECT_NEAR(back.longitude_deg, place.longitude_deg, 1e-8);
        EXPECT_NEAR(back.height_m, place.height_m, 0.001);
    }
    // On the axis the longitude is undefined, so only latitude and height are checked. The point
    // lies 10 m beyond the polar radius of 6356752.3142 m.
    EXPECT_EQ(xyz_to_geodetic({0, 0, -6356762.3142}).latitude_deg, -90);
    EXPECT_NEAR(xyz_to_geodetic({0, 0, -6356762.3142}).height_m, 10, 1e-6);
}

}  // namespace
}  // namespace obs
