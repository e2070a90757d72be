/*
 * Checks the length conversions, first with the static functions of tLen and then with tLenUnit,
 * an object that carries its own factor and texts. A factor is the number of metres in one unit:
 * ToM multiplies by it and FromM divides. The user units and the default unit of tLen are static,
 * so the test that changes them has to put them back.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "base/morbel.h"

namespace {

TEST(Length, BuiltInUnitsMatchTheirLegalDefinitions) {
    // The international and the US survey foot differ by about two millionths, enough for these
    // comparisons to tell them apart.
    constexpr double kFoot = 0.3048, kSurveyFoot = 1200.0 / 3937;
    for (const auto& [unit, text, metres] : {std::tuple(LT_MM, "mm", 0.001),
                                             {LT_CM, "cm", 0.01},
                                             {LT_DM, "dm", 0.1},
                                             {LT_M, "m", 1.0},
                                             {LT_KM, "km", 1000.0},
                                             {LT_IN, "in", kFoot / 12},
                                             {LT_FT, "ft", kFoot},
                                             {LT_MI, "mi", kFoot * 5280},
                                             {LT_US_IN, "us-in", kSurveyFoot / 12},
                                             {LT_US_FT, "us-ft", kSurveyFoot},
                                             {LT_US_MI, "us-mi", kSurveyFoot * 5280}}) {
        EXPECT_STREQ(tLen::UnitText(unit), text);
        EXPECT_DOUBLE_EQ(tLen::ToM(3, unit), 3 * metres) << text;
        EXPECT_DOUBLE_EQ(tLen::FromM(3 * metres, unit), 3) << text;
    }
}

TEST(Length, UserUnitIsInvalidUntilInstalledAndCanBeTheDefault) {
    double factor = 1;
    // A user unit without a definition and numbers that are no unit behave alike.
    for (const tLenType unit : {LT_USER10, tLenType(22), tLenType(-1)}) {
        EXPECT_EQ(tLen::FromM(1, unit), HUGE_VAL);
        // The error value is positive even for a negative length, so callers can test for one
        // number.
        EXPECT_EQ(tLen::ToM(-1, unit), HUGE_VAL);
        EXPECT_STREQ(tLen::DescText(unit), "Invalid");
        EXPECT_EQ(tLen::GetFactor(unit, factor), 0);
        EXPECT_EQ(factor, 0);
    }
    // A built-in unit cannot be redefined, and both texts are required. The refusals leave
    // LT_USER10 free for the valid call that follows.
    EXPECT_EQ(tLen::InitUserUnit(LT_MM, 2, "a", "b"), 0);
    EXPECT_EQ(tLen::InitUserUnit(LT_USER10, 2, "a", nullptr), 0);
    // Overlong texts are accepted but cut, to 9 characters for the unit and 49 for the
    // description.
    EXPECT_EQ(tLen::InitUserUnit(LT_USER10, 0.3, "0123456789abc", std::string(80, 'x').c_str()), 1);

    EXPECT_STREQ(tLen::UnitText(), "m");
    tLen::SetDefault(LT_USER10);
    EXPECT_DOUBLE_EQ(tLen::FromM(0.9), 3);
    // LT_DEFAULT is resolved to the unit set last, here the user unit.
    EXPECT_EQ(tLen::GetFactor(LT_DEFAULT, factor), 1);
    EXPECT_EQ(factor, 0.3);
    EXPECT_STREQ(tLen::UnitText(), "012345678");
    EXPECT_EQ(tLen::DescText(), std::string(49, 'x'));
    // Both settings outlive the test and would change the results of later ones.
    tLen::SetDefault(LT_M);
    tLen::user_installed = {};
}

TEST(Length, DecimalsShowTheResolution) {
    // The count is the negative logarithm of the resolution in the unit, rounded away from zero: 5
    // mm in metres give 2.3 and so 3, 11 mm in millimetres give -1.04 and so -2. Zero has no
    // logarithm and gives 20.
    for (const auto& [unit, millimetres, decimals] : {std::tuple(LT_M, 1, 3),
                                                      {LT_M, 5, 3},
                                                      {LT_KM, 1, 6},
                                                      {LT_MM, 1, 0},
                                                      {LT_MM, 10, -1},
                                                      {LT_MM, 11, -2},
                                                      {LT_M, 0, 20}}) {
        EXPECT_EQ(tLen::DecimalPlaces(unit, millimetres), decimals) << unit << ' ' << millimetres;
    }
    // The tie goes up to -0.12, not away from zero. Negative decimals round before the point, so
    // 1234 becomes 1230.
    EXPECT_STREQ(tLen::TextF(tLen::Round(-0.125, 2), 3), "-0.120");
    EXPECT_STREQ(tLen::TextF(tLen::Round(1234, -1), -1), "1230");
}

TEST(Length, UnitObjectStandsOnItsOwn) {
    tLenUnit unit(0, nullptr, nullptr);
    // A factor of 0 or NaN is replaced by a tiny one, so FromM does not divide by zero.
    EXPECT_EQ(unit.ToM(1), 1e-30);
    EXPECT_STREQ(unit.UnitText(), "Invalid");
    EXPECT_EQ(tLenUnit(std::nan(""), "", "").GetFactor(), 1e-30);
    // The source is destroyed at the end of this statement, so the texts must have been copied and
    // not just pointed to.
    unit = *std::make_unique<tLenUnit>(20.1168, "ch", "Gunter's chain of 100 links");
    EXPECT_DOUBLE_EQ(unit.FromM(1609.344), 80);
    // One millimetre is about 0.00005 chains, which takes five decimals.
    EXPECT_EQ(unit.DecimalPlaces(1), 5);
    EXPECT_STREQ(unit.DescText(), "Gunter's chain of 100 links");
}

}  // namespace
