/*
 * Checks the small tools that decoders share: header defaults taken from the host's record, the
 * splitting and joining of paths, and the decoding of raw numbers and tokens.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "decoder/toolkit/header_defaults.h"
#include "decoder/toolkit/paths.h"
#include "decoder/toolkit/raw_fields.h"

namespace decoder::DecoderTools {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(DecoderTools, HeaderDefaultsReadOnlyTheFieldsThatTheHostsRecordCovers) {
    AddData data;
    // Fills the whole field without a terminator; the call then writes one into the host's own
    // record and keeps 19 characters.
    std::memset(data.antenna_type, 'A', sizeof data.antenna_type);
    data.height_type = HEIGHT_SLOPE;

    data.size = 23;
    EXPECT_TRUE(obs_header_init(&data).antenna_type.empty());
    // height_type counts only when the size covers all four of its bytes: three leave ident at 0,
    // four give the slope height.
    data.size = offsetof(AddData, height_type) + 3;
    EXPECT_EQ(obs_header_init(&data).ident, 0);
    EXPECT_EQ(obs_header_init(&data).antenna_type.view(), std::string(19, 'A'));
    EXPECT_EQ(data.antenna_type[19], '\0');
    data.size = offsetof(AddData, height_type) + 4;
    EXPECT_EQ(obs_header_init(&data).ident, obs::kSlopeHeight);
    EXPECT_EQ(obs_header_init(nullptr), obs::empty_header());
}

TEST(DecoderTools, SplitsAndJoinsPaths) {
    // Backslashes become slashes, and a name without an extension gets a bare dot. Dots in a
    // directory such as a.b do not count.
    const std::vector<std::pair<const char*, const char*>> cases{{"C:\\data\\day1\\x.dat", "C:/data/day1/x.dat"},
                                                                 {"C:\\A", "C:/A."},
                                                                 {"/x.dat", "/x.dat"},
                                                                 {"./a.b/x.tar.gz", "./a.b/x.tar.gz"},
                                                                 {"d/12:30.dat", "d/12:30.dat"},
                                                                 {"x", "x."}};
    for (const auto& [path, joined] : cases) EXPECT_EQ(make_path(split_path(path)), joined);
    EXPECT_EQ(split_path("./a.b/x.tar.gz").name, "x");
    // Only what follows the last dot is replaced, whereas the name from split_path stops at the
    // first.
    EXPECT_EQ(with_extension("a.b/x.y.dat", "eph"), "a.b/x.y.eph");
}

TEST(DecoderTools, DecodesRawFields) {
    EXPECT_EQ(be_number(Bytes{0xFF, 0xFE}), -2);
    EXPECT_EQ(be_number(Bytes{0xFF, 0xFE}, true), 65534);
    // The 48 bits hold -32768, which divided by 2 to the 15th gives -1.
    EXPECT_EQ(be_number(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0}, false, 15), -1);
    EXPECT_EQ(le_number(Bytes{0, 0, 0, 0, 0, 0, 0xF8, 0xBF}), -1.5);
    EXPECT_EQ(be_number(Bytes{0x01, 0, 0, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(le_float(Bytes{0, 0, 0xC0, 0x3F}), 1.5);
    // Two bytes are too few for a float, and the result is -1.
    EXPECT_EQ(be_float(Bytes{0x3F, 0xC0}), -1);

    Bytes armoured{0xF7, 38};
    // Decodes in place and returns the sum of the decoded values, 90 + 1.
    EXPECT_EQ(unpack_ascii(armoured), 91);
    EXPECT_EQ(armoured, (Bytes{90, 1}));

    Tokens tokens(",a,,b\n", ",\n");
    // Empty tokens are skipped, and 0 is returned once the text is used up.
    for (const char* expected : {"a", "b", "0"}) EXPECT_EQ(tokens.next_token(), expected);
}

}  // namespace
}  // namespace decoder::DecoderTools
