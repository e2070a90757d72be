/*
 * Checks the conversions of tTime between calendar dates, GPS weeks and seconds, time scales and
 * texts. A time is held on the GPS scale; the offsets for UTC and local time are applied when a
 * value enters or leaves. Formats, delimiter, offsets and the default scale are static and shared
 * by all times, so the fixture sets them anew before a test. The sums and differences also share
 * one static result.
 */
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <tuple>

#include <gtest/gtest.h>

#include "base/morbel.h"

namespace {

class GpsTime : public testing::Test {
    // The locale is fixed too, because empty formats take their texts from it.
    void SetUp() override {
        ::setenv("LC_ALL", "C", 1);
        tTime::set_dateformat("%Y-%m-%d");
        tTime::set_timeformat("%H:%M:%S");
        tTime::set_delimiter(" ");
        tTime::set_UTC_offset(0);
        tTime::set_LOCAL_offset(0);
        tTime::set_default_type(TT_GPS);
    }
};

auto week_and_seconds(const tTime& time) {
    return std::pair(time.get_GPSweek(), time.get_GPSsecs());
}

// Both ends of a day are tried, since an error in rounding or carrying shows there first: 86399
// splits into 23, 59 and 59.
TEST_F(GpsTime, AgreesWithChronoOnEveryDayFrom1980To2100) {
    using namespace std::chrono;
    for (sys_days day = 1980y / 1 / 1; day <= sys_days(2100y / 12 / 31); day += days(1)) {
        const year_month_day date = day;
        const int y = int(date.year()), m = int(unsigned(date.month())), d = int(unsigned(date.day()));
        // GPS time starts on 6 January 1980, so the first five days of the loop are negative: 1
        // January is day -5, or -432000 seconds at midnight.
        const auto day_number = static_cast<double>((day - sys_days(1980y / 1 / 6)).count());
        for (const int second : {0, 86399}) {
            const tTime time(y, m, d, second / 3600, second / 60 % 60, second % 60, TT_GPS);
            ASSERT_EQ(time.get_roguetime(), day_number * 86400 + second) << y << '-' << m << '-' << d;
            ASSERT_EQ(std::tuple(time.get_year(), time.get_month(), time.get_day()), std::tuple(y, m, d));
            ASSERT_EQ(time.get_hour() * 3600 + time.get_min() * 60 + time.get_int_secs(), second);
            ASSERT_EQ(time.get_day_of_week(), int(weekday(day).c_encoding()));
            ASSERT_EQ(time.get_day_of_year(), (day - sys_days(date.year() / 1 / 1)).count() + 1);
            // The modified Julian date counts from 17 November 1858; its fraction is the time of
            // day, which floor removes.
            ASSERT_EQ(std::floor(time.get_mjd()), (day - sys_days(1858y / 11 / 17)).count());
        }
    }
}

TEST_F(GpsTime, NormalisesExceptFromContinuousSecondsAndOnAssignment) {
    // A week has 604800 seconds, so -1 borrows one week and becomes 604799 of week 9.
    EXPECT_EQ(week_and_seconds(tTime(10, -1.0)), std::pair(9, 604799.0));
    EXPECT_EQ(week_and_seconds(tTime(10, 1209600.5)), std::pair(12, 0.5));
    // Borrowing here would give 604800 after rounding to a double, which is not a valid second of
    // a week; the result must be 0 in week 10.
    EXPECT_EQ(week_and_seconds(tTime(10, -1e-12)), std::pair(10, 0.0));
    const tTime before_start(-1.0);
    tTime assigned;
    assigned = before_start;
    // The constructor from continuous seconds and the assignment keep the value as it is, but the
    // copy constructor normalises it. A copy can thus hold other numbers than an assigned time,
    // for the same instant.
    EXPECT_EQ(week_and_seconds(assigned), std::pair(0, -1.0));
    EXPECT_EQ(week_and_seconds(tTime(before_start)), std::pair(-1, 604799.0));
    EXPECT_EQ(before_start.get_datetime(), "1980-01-05 23:59:59");
}

TEST_F(GpsTime, ScalesShiftOnTheWayInAndOut) {
    tTime::set_UTC_offset(-13);
    tTime::set_LOCAL_offset(3587);
    const tTime time(2000, 1, 1, TT_UTC);
    // The offset is what turns GPS into the other scale, so a UTC input has it taken off: midnight
    // minus -13 seconds is 00:00:13 GPS.
    EXPECT_EQ(time.get_datetime(), "2000-01-01 00:00:13");
    EXPECT_EQ(time.get_datetime(TT_UTC), "2000-01-01 00:00:00");
    EXPECT_EQ(time.get_mjd(TT_UTC), 51544);
    tTime::set_default_type(TT_LOCAL);
    // Leaves the default at TT_LOCAL: 00:00:13 plus 3587 seconds prints as 01:00:00 below.
    tTime::set_default_type(TT_DEFAULT);
    tTime::set_delimiter(" on ");
    EXPECT_EQ(time.get_timedate(), "01:00:00 on 2000-01-01");

    const std::time_t now = std::time(nullptr);
    // The number subtracted is 6 January 1980 in Unix time. The default constructor reads the wall
    // clock as local time, hence the 3587 taken off in the comparison.
    const auto wall_clock = static_cast<double>(now + std::localtime(&now)->tm_gmtoff - 315964800);
    EXPECT_NEAR(tTime().get_roguetime(), wall_clock - 3587, 600);
}

TEST_F(GpsTime, StepRoundsUpIntoTheNextYear) {
    // 59.9996 seconds round up to 60, and the carry must run through minute, hour, day and year
    // alike. A step of 0 turns the rounding off, which gives 1999 and 59 seconds again.
    const tTime time(1999, 12, 31, 23, 59, 59, 999.6, TT_GPS);
    EXPECT_EQ(time.get_datetime(), "2000-01-01 00:00:00");
    EXPECT_EQ(std::tuple(time.get_secs(), time.get_day_of_year(), time.get_day_of_week()), std::tuple(0.0, 1, 6));

    int year = 0, second = 0, millisecond = 0;
    time.get_date(&year, nullptr, nullptr, TT_GPS, 0);
    time.get_time(nullptr, nullptr, &second, &millisecond, TT_GPS, 0);
    EXPECT_EQ(std::tuple(year, second, millisecond), std::tuple(1999, 59, 999));
    EXPECT_NEAR(time.get_secs(TT_GPS, 0), 59.9996, 1e-9);
    EXPECT_EQ(time.get_day_of_year(TT_GPS, 0), 365);
}

// The day counts from 1 January of a leap year through four years: 366 + 365 + 365 = 1096, so day
// 1097 opens the fourth year. The cycle is chosen by nearness to the given year, which is why day
// 1 with 1999 means 2000 and not 1996.
TEST_F(GpsTime, LeapCycleDayFallsNearTheReferenceYear) {
    for (const auto& [year, day, date] : {std::tuple(1999, 1097, "1999-01-01"),
                                          {1999, 1, "2000-01-01"},
                                          {1997, 367, "1997-01-01"},
                                          {1998, 60, "2000-02-29"},
                                          {1997, 366, "1996-12-31"}}) {
        EXPECT_EQ(tTime(year, day, 1, 2, 3.0).get_datetime(), std::string(date) + " 01:02:03");
    }
}

TEST_F(GpsTime, ComparesAndAdds) {
    const tTime early(1000, 5.0), late(1000, 5.0000005);
    // Equality allows a small difference, here half a microsecond, but the order is exact. Two
    // times can therefore be equal and still have one before the other.
    EXPECT_TRUE(early == late && !(early != late) && early < late && late > early && early <= late && !(early >= late));
    EXPECT_TRUE(early != tTime(1000, 5.00001));
    // 5 + 604799 = 604804 seconds, which is one more week and 4 seconds.
    EXPECT_EQ(week_and_seconds(early + tTime(1, 604799.0)), std::pair(1002, 4.0));
    EXPECT_EQ(week_and_seconds(early - tTime(6.0) - tTime(1, 0.0)), std::pair(998, 604799.0));
    // The operators return a reference to this one static object. The next sum overwrites it, so a
    // result that is to be kept must be copied.
    EXPECT_EQ(&(early + late), &tTime::tTime_buffer);
}

TEST_F(GpsTime, EmptyFormatsGiveTheLocalesTexts) {
    tTime::set_dateformat("");
    tTime::set_timeformat("");
    EXPECT_EQ(tTime(1996, 12, 24, 8, 29, 59.7).get_datetime(), "12/24/96 08:30:00");
    EXPECT_EQ(tTime(1996, 12, 31, 23, 59, 59.7).get_datetime(), "01/01/97 00:00:00");
    EXPECT_EQ(tTime(1996, 12, 31, 23, 59, 59.4).get_timedate(), "23:59:59 12/31/96");
    char text[kDateTimeTextSize];
    // Second 60 is accepted and carried, here past midnight, while a negative minute is refused.
    EXPECT_EQ(DTGetTime(text, 23, 59, 60), 0);
    EXPECT_STREQ(text, "00:00:00");
    EXPECT_EQ(DTGetTime(text, 12, -1, 0), EINVAL);
    EXPECT_EQ(DTGetDate(text, 1999, 2, 29), EINVAL);
    // No calendar date can be given for these, so the text stays empty.
    for (const double seconds : {1e300, -1e300, std::nan("")}) EXPECT_EQ(tTime(seconds).get_date(), "") << seconds;
}

TEST_F(GpsTime, ReadsDatesAndTimes) {
    const auto date = [](const char* text, const char* order) {
        // Starting at -1 shows which parts the conversion did not write.
        int year = -1, month = -1, day = -1;
        EXPECT_EQ(tTime::convert_date(text, year, month, day, order), 1);
        return std::tuple(year, month, day);
    };
    EXPECT_EQ(date("24 Dec 1996", " dmy "), std::tuple(1996, 12, 24));
    EXPECT_EQ(date("96-december-3rd", "ymd"), std::tuple(96, 13, 3));
    EXPECT_EQ(date("7", "xmy"), std::tuple(0, -1, -1));
    EXPECT_EQ(tTime::get_delimiter(), " ");
    // With an empty order the date is read as month, day, year. The call also changes the shared
    // delimiter to "/", but not the date format.
    EXPECT_EQ(date("1.2.2003", ""), std::tuple(2003, 1, 2));
    EXPECT_EQ(tTime::get_delimiter(), "/");
    EXPECT_EQ(tTime::get_dateformat(), "%Y-%m-%d");

    int hour = 0, minute = 0;
    double seconds = 0;
    tTime::convert_time("12:30:45.025", hour, minute, seconds);
    EXPECT_EQ(std::tuple(hour, minute, seconds), std::tuple(12, 30, 45.025));
    // Parts that are missing are set to 0, not left at the 30 and 45.025 of the call before.
    tTime::convert_time("7h", hour, minute, seconds);
    EXPECT_EQ(std::tuple(hour, minute, seconds), std::tuple(7, 0, 0.0));
}

}  // namespace
