/*
 * Checks the fixed-width text fields without any widget: formatting a value, parsing a text and
 * typing over single characters. Small maker functions build a fresh field for each table row, so
 * no row inherits the caret or value of another. BeepCounter counts how often typing is refused or
 * corrected. A random test then ties the three ways together by requiring that the text after an
 * accepted key parses back to the field's value. The last tests cover the free functions that
 * format by type number or write into a text directly.
 */
#include <cmath>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include "converter/fields/beep_counter.h"
#include "converter/fields/date_field.h"
#include "converter/fields/field_text.h"
#include "converter/fields/number_fields.h"
#include "converter/fields/sexagesimal_fields.h"

namespace {

using Maker = std::unique_ptr<CField> (*)();

// Turns a field type and its constructor arguments into a plain function, so that tables can hold
// makers of different types. An empty argument list uses the default constructor.
template <typename Field, std::int64_t... kArguments>
std::unique_ptr<CField> make() {
    return std::make_unique<Field>(kArguments...);
}

template <int kDecimals>
std::unique_ptr<CField> make_feet() {
    auto field = std::make_unique<CFieldUser>();
    field->SetUnit(0.3048, "ft.", kDecimals);
    return field;
}

// The last two entries are extremes of the unit field: no decimals at all, and 99, far more than
// its 18 characters can hold.
constexpr Maker kEveryField[] = {make<CFieldLat>,          make<CFieldLong>,  make<CFieldAlt>,  make<CFieldDate>,
                                 make<CFieldTime>,         make<CFieldTime2>, make<CFieldXm>,   make<CFieldScale>,
                                 make<CFieldElev>,         make<CFieldRot>,   make<CFieldSkew>, make<CFieldUser>,
                                 make<CFieldUint, 0, 999>, make_feet<0>,      make_feet<99>};

double radians(double degrees, double minutes = 0, double seconds = 0) {
    return (degrees + minutes / 60 + seconds / 3600) * std::numbers::pi / 180;
}

TEST(Field, FormatsAValueAndParsesTheText) {
    struct Case {
        Maker maker;
        double value;
        const char* text;
        double parsed;
    };
    // The parsed value differs from the formatted one wherever the text rounds. Rounding carries:
    // 59.99996 seconds become 60.0000 and turn 89 degrees 59' into 90, and 3599.96 s become 1h 0m
    // 0.0s. Longitudes wrap, 190 east to 170 west, but 86399.5 s stay 24h. Dates drop the fraction
    // of a day, 7359.9 to 7359, while 41.5 rounds up to 42. The literals are split after \xB0
    // because a hex escape would swallow the digits that follow.
    for (const Case& c : std::initializer_list<Case>{
             {make<CFieldLat>, 0.5,
              "  28\xB0"
              "38'52.4031\"N ",
              radians(28, 38, 52.4031)},
             {make<CFieldLat>, -radians(89, 59, 59.99996), "  90\xB0 0' 0.0000\"S ", radians(-90)},
             {make<CFieldLong>, radians(190), " 170\xB0 0' 0.0000\"W ", radians(-170)},
             {make<CFieldLong>, radians(-359, -30),
              "   0\xB0"
              "30' 0.0000\"E ",
              radians(0.5)},
             {make<CFieldSkew>, radians(-0.5),
              " 359\xB0"
              "30' 0.0000\"  ",
              radians(359.5)},
             {make<CFieldTime>, 45296.74, "  12h34m56.7s     ", 45296.7},
             {make<CFieldTime>, 3599.96, "   1h 0m 0.0s     ", 3600},
             {make<CFieldTime2>, 86399.5, "  24h 0m 0s     ", 86400},
             {make<CFieldTime2>, 3725.4, "   1h 2m 5s     ", 3725},
             {make<CFieldDate>, 0, "  jan  6, 1980    ", 0},
             {make<CFieldDate>, 7359.9, "  feb 29, 2000    ", 7359},
             {make<CFieldDate>, 36519, "  dec 31, 2079    ", 36519},
             {make<CFieldAlt>, -12.3456, "        -12.346 m ", -12.346},
             {make<CFieldXm>, 9999999999.999, " 9999999999.999 m ", 9999999999.999},
             {make<CFieldScale>, 0.9996, "  0.999600000000  ", 0.9996},
             {make<CFieldElev>, -7.26, "         -7.3 \xB0   ", -7.3},
             {make<CFieldRot>, -0.814, "       -0.814000 \"", -0.814},
             {make<CFieldUint, 0, 999>, 41.5, "  42", 42},
             {make<CFieldUint, 0, 99999999999999999>, 1e16, " 10000000000000000", 1e16},
             {make<CFieldUser>, 1.5, "          1.500 m ", 1.5},
             {make_feet<1>, 30.48, "          100.0 ft", 30.48},
         }) {
        const auto field = c.maker();
        field->Format(c.value);
        EXPECT_EQ(field->GetText(), c.text);
        // Formatting keeps the exact value; only the text is rounded.
        EXPECT_EQ(field->GetValue(), c.value);
        const auto reader = c.maker();
        EXPECT_TRUE(reader->SetText(c.text)) << c.text;
        // The tolerance is relative, so a parsed 0 has to match exactly.
        EXPECT_NEAR(reader->GetValue(), c.parsed, std::abs(c.parsed) * 1e-14) << c.text;
    }
}

// Each row puts the caret in a fresh field, types the keys one by one and compares text, value and
// number of beeps. A key that is refused and a result that is forced back into range both count as
// a beep.
TEST(Field, TypingOverwritesCompletesAndLimits) {
    struct Case {
        Maker maker;
        int caret;
        std::string_view keys;
        const char* text;
        double value;
        int beeps;
    };
    // A 7 as tens of minutes would make at least 70, so it becomes 59 with a beep, whereas 9030
    // silently drops the 30 minutes because 90 degrees is the limit. A minus in column 8 of a
    // height needs a digit before the units, giving -10.000, and one in column 5 is cut to
    // -999.999. In a date, ju stops at jun, the first month spelled so, and feb291981 ends on the
    // 28th since 1981 has no leap day.
    for (const Case& c : std::initializer_list<Case>{
             {make<CFieldLat>, 2, "0530125000s",
              "   5\xB0"
              "30'12.5000\"S ",
              -radians(5, 30, 12.5), 0},
             {make<CFieldLat>, 5, "7",
              "   0\xB0"
              "59' 0.0000\"W ",
              radians(0, 59), 1},
             {make<CFieldLat>, 2, "9030", "  90\xB0 0' 0.0000\"W ", radians(90), 0},
             {make<CFieldLong>, 3, "7x", "   7\xB0 0' 0.0000\"W ", radians(-7), 1},
             {make<CFieldTime>, 2, "2359599", "  23h59m59.9s     ", 86399.9, 0},
             {make<CFieldTime2>, 2, " 7 8+9", "   7h 8m 9s     ", 25689, 0},
             {make<CFieldAlt>, 9, "-05", "         -0.500 m ", -0.5, 0},
             {make<CFieldAlt>, 8, "-", "        -10.000 m ", -10, 0},
             {make<CFieldAlt>, 5, "-", "       -999.999 m ", -999.999, 1},
             {make<CFieldAlt>, 10, "-", "          0.000 m ", 0, 0},
             {make<CFieldAlt>, 8, "1.*", "        100.000 m ", 100, 2},
             {make<CFieldScale>, 2, "0", "  0.500000000000  ", 0.5, 1},
             {make<CFieldUint, 5, 8>, 1, " ", " 5", 5, 1},
             {make<CFieldDate>, 2, "MAY012001", "  may  1, 2001    ", 7786, 1},
             {make<CFieldDate>, 2, "xju", "  jun 18, 1944    ", -12985, 1},
             {make<CFieldDate>, 2, "aux", "  aug 18, 1944    ", -12924, 1},
             {make<CFieldDate>, 2, "feb291981", "  feb 28, 1981    ", 419, 2},
             {make_feet<0>, 13, "25", "             25 ft", 7.62, 0},
         }) {
        SCOPED_TRACE(c.keys);
        const BeepCounter beeps;
        const auto field = c.maker();
        field->MoveTo(c.caret);
        for (const char key : c.keys) field->Type(key);
        EXPECT_EQ(field->GetText(), c.text);
        EXPECT_NEAR(field->GetValue(), c.value, 1e-9);
        EXPECT_EQ(beeps.count, c.beeps);
    }
}

TEST(Field, DatesFollowTheCalendarBeyond2100) {
    // 2100 is no leap year, though four divides it.
    constexpr double kLastOfFebruary2100 = 43883;
    const BeepCounter beeps;
    CFieldDate date;
    date.Format(kLastOfFebruary2100 + 1);
    EXPECT_EQ(date.GetText(), "  mar  1, 2100    ");
    date.Format(kLastOfFebruary2100);
    // Column 6 is the first digit of the day. The 2 leaves 28 as it is, and the 9 would make 29,
    // which is cut back to 28 with the one beep.
    date.MoveTo(6);
    for (const char key : {'2', '9'}) date.Type(key);
    EXPECT_EQ(date.GetText(), "  feb 28, 2100    ");
    EXPECT_EQ(date.GetValue(), kLastOfFebruary2100);
    EXPECT_EQ(beeps.count, 1);
}

TEST(Field, SetTextNormalisesOrFallsBackToZeroInTheLayout) {
    CFieldAlt field;
    // In both accepted texts the decimal separator stands in column 11, as in the field's own
    // layout, and a comma serves as well as a point. In the bare 12.5 it stands in column 2, and
    // the text is refused.
    for (const auto& [text, valid, shown] : {std::tuple("          -.5   m ", true, "         -0.500 m "),
                                             {"     00+012,5   m and more", true, "         12.500 m "},
                                             {"12.5", false, "          0.000 m "},
                                             {"that is not a height", false, "          0.000 m "},
                                             {"", false, "          0.000 m "}}) {
        // A value other than zero goes in first, so a refused text must really reset the field and
        // not just leave it alone.
        field.Format(7);
        EXPECT_EQ(field.SetText(text), valid) << text;
        EXPECT_EQ(field.GetText(), shown);
        // strtod skips the leading blanks and stops at the unit, so it yields the number shown.
        EXPECT_EQ(field.GetValue(), std::strtod(shown, nullptr));
    }
}

TEST(Field, ValueThatCannotBeShownLeavesTheLayoutAndCanBeTypedOver) {
    for (const Maker maker : kEveryField) {
        const auto field = maker();
        field->Format(0);
        const std::string zero = field->GetText();
        for (const double wild : {1e300, -1e300, 1e19, HUGE_VAL, std::nan("")}) {
            field->Format(wild);
            EXPECT_EQ(field->GetText().size(), zero.size());
            // Infinities and NaN have to show asterisks. A huge finite value need not, since it
            // may still come out as some number, but its text must keep the length of the layout.
            EXPECT_TRUE(std::isfinite(wild) || field->GetText().find('*') != std::string::npos) << field->GetText();
            field->Format(0);
            EXPECT_EQ(field->GetText(), zero);
        }
    }
    CFieldAlt height;
    // A million is too wide for a height, so the text is asterisks while the value stays. The
    // refused x changes neither. An accepted digit starts from zero at the caret, which MoveEnd
    // has put on the last decimal, hence 0.007.
    height.Format(1e6);
    height.MoveEnd();
    EXPECT_FALSE(height.Type('x'));
    EXPECT_EQ(height.GetText(), "     ********** m ");
    EXPECT_EQ(height.GetValue(), 1e6);
    EXPECT_TRUE(height.Type('7'));
    EXPECT_EQ(height.GetText(), "          0.007 m ");
}

TEST(Field, AfterAnyKeysTheTextShowsTheValue) {
    // Besides useful keys the set holds ones that no number accepts and \xFF, which is negative
    // where char is signed.
    constexpr std::string_view kKeys = "0123456789 -+.*ajmunsew\xFF";
    // The generator keeps its default seed, so a failure comes back with the same keys on the next
    // run.
    std::mt19937 random;
    for (const Maker maker : kEveryField) {
        const auto field = maker();
        field->Format(1);
        for (int i = 0; i < 2000; ++i) {
            field->MoveTo(static_cast<int>(random() % 20));
            const std::string before = field->GetText();
            // A refused key must leave the text as it was. After an accepted one the current part
            // must be able to hold the caret, and the text must be readable by a fresh field.
            if (!field->Type(kKeys[random() % kKeys.size()])) {
                ASSERT_EQ(field->GetText(), before);
                continue;
            }
            ASSERT_TRUE(field->parts[field->current]->HasCaret());
            const auto reader = maker();
            ASSERT_TRUE(reader->SetText(field->GetText())) << field->GetText();
            // The reader takes the value, shows it and reads its own text back, so that what is
            // compared has gone through the rounding of the layout.
            reader->Format(field->GetValue());
            reader->SetText(reader->GetText());
            const double turns = (reader->GetValue() - field->GetValue()) / radians(360);  // 360 degrees show as 0
            ASSERT_NEAR(turns, std::round(turns), 1e-6) << field->GetText();
        }
    }
}

TEST(FieldText, FormatsByTypeNumber) {
    // The index in this list is the type number, and the value is 1 throughout: one radian is 57
    // degrees 17' 44.8062". Types 0 and 12 give no text, and the results come without the blanks
    // that pad the fields.
    const std::vector<std::string> texts = {"",
                                            "57\xB0"
                                            "17'44.8062\"N",
                                            "57\xB0"
                                            "17'44.8062\"E",
                                            "1.000 m",
                                            "jan  7, 1980",
                                            "0h 0m 1.0s",
                                            "1.000 m",
                                            "1.000000000000",
                                            "57\xB0"
                                            "17'44.8062\"",
                                            "1.000000 \"",
                                            "1.000 m",
                                            "1.0 \xB0",
                                            ""};
    for (int type = 0; type < std::ssize(texts); ++type) EXPECT_EQ(FormatFieldString(1, type), texts[type]);
    // Room for the 18 characters of a field and the ending zero. The unknown type 12 leaves the
    // buffer as it was, while a value too wide for type 9 fills the digits with asterisks.
    char buffer[19] = "unchanged";
    EXPECT_STREQ(FormatFieldText(1, 12, buffer), "unchanged");
    EXPECT_STREQ(FormatFieldText(1e300, 9, buffer), "************** \"");
}

TEST(FieldText, SignedDegreesAndMinutesCarry) {
    CField field;
    // The text is cut to the 18 characters of the field. The parts made below write into that same
    // text: the sign in column 0, degrees in 1 to 3 and minutes in 5 and 6, so the rest of the
    // text stays.
    PutFieldText(field.text, 0, "%s", "+  0d 0m, and more than fits");
    CUFieldChar sign(0, "+-", &field);
    CUFieldInt degrees(1, 3, 0, 180, &field), minutes(5, 2, 0, 59, &field);
    // 0.999 degrees are 59.94 minutes, which round to 60 and carry, so 12 becomes 13 degrees and
    // the minutes 0.
    ShowSignedDegreesMinutes(-12.999, sign, degrees, minutes);
    EXPECT_EQ(field.GetText(), "- 13d 0m, and more");
}

}  // namespace
