/*
 * Checks how tDegree takes an angle apart, converts it between units and prints it. Whatever unit
 * comes in, the value is held in radians, and the getters reduce it to one turn around zero before
 * they convert and round. The printing functions add rules for sign, hemisphere letter and degree
 * character, chosen by flag bits.
 */
#include <cstring>
#include <numbers>

#include <gtest/gtest.h>

#include "base/morbel.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(Angle, FirstPartThatIsNotZeroCarriesTheSign) {
    // One angle in three notations. Just the first part that is not zero may be negative, and it
    // makes the whole angle negative: 0, -30, 36 is -(30 * 60 + 36) / 3600 = -0.51 degrees.
    struct Case {
        int degrees, minutes;
        double seconds, decimal_minutes, decimal_degrees;
    };
    for (const Case& c : {Case{10, 30, 36, 30.6, 10.51},
                          {-10, 30, 36, 30.6, -10.51},
                          {0, -30, 36, -30.6, -0.51},
                          {0, 0, -36, -0.6, -0.01},
                          {0, -30, 0, -30, -0.5}}) {
        SCOPED_TRACE(c.decimal_degrees);
        tDegree angle(c.degrees, c.minutes, c.seconds);
        EXPECT_NEAR(angle.GetDegree(), c.decimal_degrees, 1e-12);
        EXPECT_NEAR(tDegree(c.degrees, c.decimal_minutes).GetDegree(), c.decimal_degrees, 1e-12);
        // Starting at 1 proves that zeros are written as well.
        int degrees = 1, minutes = 1;
        double rest = 1;
        angle.GetDegree(degrees, minutes, rest, 4);
        // Rounding to four decimals removes the binary error, so an exact comparison works.
        EXPECT_EQ(std::tuple(degrees, minutes, rest), std::tuple(c.degrees, c.minutes, c.seconds));
        angle.GetDegree(degrees, rest, 4);
        EXPECT_EQ(std::pair(degrees, rest), std::pair(c.degrees, c.decimal_minutes));
    }
}

TEST(Angle, ConvertsAndNormalises) {
    double value = 0;
    // 300 grad are 270 degrees, which is reduced to -90.
    tDegree(300, DU_GRAD).GetDegree(value, 9);
    EXPECT_EQ(value, -90);
    tDegree(1, DU_RADIAN).GetGrad(value, 2);
    EXPECT_EQ(value, 63.66);
    // 765 is two turns and 45 degrees, or 0.785 radians.
    tDegree(765, DU_DEGREE).GetRad(value, 3);
    EXPECT_EQ(value, 0.785);
    EXPECT_EQ(tDegree(kPi, DU_RADIAN).GetRad(), kPi);
    // The range leaves out -pi and includes pi, so the half turn has one form.
    EXPECT_EQ(tDegree(-kPi, DU_RADIAN).GetRad(), kPi);
    EXPECT_LE(std::abs(tDegree(1e300, DU_RADIAN).GetRad()), kPi);

    // Makes the stored radians readable, so that Shift_pos can be checked without a getter in
    // between: a full turn is added to -pi/2.
    struct Probe : tDegree {
        using tDegree::radians_;
        using tDegree::tDegree;
    } angle(-kPi / 2, DU_RADIAN);
    angle.Shift_pos();
    EXPECT_DOUBLE_EQ(angle.radians_, 1.5 * kPi);
}

TEST(Angle, PrintsInEveryStyle) {
    struct Case {
        const char* (tDegree::*out)(DegreeUnit, int, int);
        double degrees;
        int decimals, flags;
        const char* text;
    };
    // Bit 1 selects the character B0 instead of F8, bit 2 replaces the sign by N or S, bit 4 added
    // to that gives E or W, and bit 8 drops the unit signs. So 14 prints E without signs. Rounding
    // comes before the split, or 10.9999999 would print 59 minutes and 60 seconds instead of 11 0
    // 0.00.
    for (const Case& c : {
             Case{&tDegree::OutDMS, 47.5, 2, 0, "47\xF8 30' 0.00''"},
             {&tDegree::OutDMS, -47.5, 2, 3, "S47\xB0 30' 0.00''"},
             {&tDegree::OutDMS, 47.5, 2, 8, "47 30 0.00"},
             {&tDegree::OutDMS, 10.9999999, 2, 14, "E11 0 0.00"},
             {&tDegree::OutDMS, -1e-9, -1, 8, "0 0 -0"},
             {&tDegree::OutDMS, -1e-9, 0, 10, "S0 0 0"},
             {&tDegree::OutDM, -0.51, 1, 7, "W0\xB0 30.6'"},
             {&tDegree::OutDM, 10.9997, 1, 10, "N11 0.0"},
             {&tDegree::OutD, 350.126, 2, 1, "-9.87\xB0"},
             {&tDegree::OutD, -9.874, 2, 10, "S9.87"},
         }) {
        EXPECT_STREQ((tDegree(c.degrees, DU_DEGREE).*c.out)(DU_DEGREE, c.decimals, c.flags), c.text);
    }
    tDegree right_angle(90, DU_DEGREE);
    EXPECT_STREQ(right_angle.OutD(DU_GRAD, 1), "100.0\xF8");
    // The text is cut at 127 characters, however many decimals are asked for.
    EXPECT_EQ(std::strlen(right_angle.OutD(DU_DEGREE, 1000000)), 127U);
    testing::internal::CaptureStdout();
    right_angle.Out();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "90\xF8 0' 0.00000''\n");
}

}  // namespace
