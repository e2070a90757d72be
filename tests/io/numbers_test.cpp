/*
 * Compares the project's number printing and parsing with the C library, using printf-style
 * formatting and strtod as the reference. The printing tests fill fields of a fixed width and
 * require a number that does not fit to leave its field blank. The last test follows TextReader
 * through one line of mixed fields and past its first failure.
 */
#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "io/fixed_point.h"
#include "io/text_reader.h"
#include "platform/format.h"

namespace io {
namespace {

TEST(Numbers, ArePrintedAndParsedExactlyAsTheCLibraryDoes) {
    // 0.0625 and 0.1875 are exact binary fractions and so true ties: rounding to even gives 0.062
    // and 0.188. The last two values fill all 14 columns once printed.
    std::vector<double> values{0.0,    -0.0,     0.0005, -0.0004,         0.0625,
                               0.1875, 999.9995, 1e-320, 9999999999.9994, -999999999.9994};
    std::mt19937_64 random(1);
    // The fixed seed repeats the same values in each run. The power runs from -4 to 8, which
    // covers values that round to zero as well as long ones.
    for (int i = 0; i < 100000; ++i) {
        const double value = std::uniform_real_distribution(-1.0, 1.0)(random) * std::pow(10.0, i % 13 - 4);
        // Every other one lies as near to a tie as a double can.
        values.push_back(i % 2 == 0 ? value : (std::round(value * 1000) + 0.5) / 1000);
    }
    for (const double value : values) {
        std::string field(14, ' ');
        ASSERT_TRUE(print_thousandths(field, value));
        ASSERT_EQ(field, platform::format("%14.3f", value));
        // The printed field has leading blanks, so parsing must skip them; the 17-digit text
        // demands a correctly rounded result.
        for (const std::string& text :
             {field, platform::format("%.17g", value / 3 + 1), platform::format("%.9f", value)}) {
            ASSERT_EQ(to_double(text), std::strtod(text.c_str(), nullptr)) << text;
        }
    }
}

TEST(Numbers, ThatDoNotFitLeaveTheirFieldBlank) {
    // The first value has ten digits before the point, but rounding carries it to 10000000000.000,
    // which needs 15 columns. The second needs 15 because of its sign.
    for (const double value : {9999999999.9996, -1e9, 1e300, std::nan("")}) {
        std::string field(14, ' ');
        EXPECT_FALSE(print_thousandths(field, value));
        EXPECT_EQ(field, std::string(14, ' '));
    }
}

TEST(Numbers, FillAFieldOfAnyWidthOrLeaveItBlank) {
    for (const double value : {0.0, -0.0004, 9.9995, -99.999, 12345.678, -1234567.5, 1000000.0005, 4294967296.0625,
                               -123456789012345.6, 999999999999999.9}) {
        for (std::size_t width = 0; width <= 24; ++width) {
            const std::string text = platform::format("%.3f", value);
            std::string field(width, ' ');
            // The text's length decides: -0.0004 prints as "-0.000", so width 5 stays blank and
            // width 6 is filled.
            EXPECT_EQ(print_thousandths(field, value), text.size() <= width) << text << ' ' << width;
            EXPECT_EQ(field,
                      text.size() <= width ? std::string(width - text.size(), ' ') + text : std::string(width, ' '));
        }
    }
}

// Width is a minimum, so 10000000 is written whole in a field of 7. Zeros go behind the sign: -7
// at width 3 gives " -7" with blanks and "-07" with zeros. LONG_MIN is included because its
// negation does not fit in a long.
TEST(Numbers, IntegersArePaddedAsTheCLibraryDoes) {
    for (const long value : {0L, 7L, -7L, 42L, -42L, 999L, 10000000L, -1234567L, LONG_MIN, LONG_MAX}) {
        for (const std::size_t width : {0, 2, 3, 7}) {
            std::string text = "x";
            append_integer(text, value, width);
            append_integer(text, value, width, '0');
            const int w = static_cast<int>(width);
            EXPECT_EQ(text, platform::format("x%*ld%0*ld", w, value, w, value)) << value << ' ' << width;
        }
    }
}

TEST(TextReader, ReadsFieldsInOrderAndStaysFailed) {
    TextReader in(" +12 -.5e1 99999999999 fFa word x 7");
    EXPECT_EQ(in.integer(), 12);
    EXPECT_EQ(in.real(), -5.0);
    // A number too large for 32 bits is held at the maximum without making the reader fail.
    EXPECT_EQ(in.integer(), INT32_MAX);
    // hex(2) takes at most two digits, so "fFa" is read as FF and then A.
    EXPECT_EQ(in.hex(2), 0xFFU);
    EXPECT_EQ(in.hex(2), 0xAU);
    EXPECT_EQ(in.word(), "word");
    EXPECT_TRUE(in.ok());
    // "x" is no number, so this read fails. The next word comes back empty although text remains,
    // because a failed reader stays failed.
    EXPECT_EQ(in.real(), 0);
    EXPECT_EQ(in.word(), "");
    EXPECT_FALSE(in.ok());
    // strtod accepts "nan" and "inf" and turns "1e999" into infinity; to_double yields 0 for them,
    // so no such value gets in from a file.
    for (const char* text : {"nan", "inf", "1e999", ".", "- 1"}) EXPECT_EQ(to_double(text), 0) << text;
}

}  // namespace
}  // namespace io
