/*
 * Checks the three low-level readers at their edges: byte order, reads that pass the end, and
 * lines or patterns that straddle a file buffer. A failed byte or bit read returns 0 and is
 * remembered in ok(), so callers can read several values and check once.
 */
#include <gtest/gtest.h>

#include "io/bit_reader.h"
#include "io/byte_reader.h"
#include "io/file_reader.h"
#include "support/scratch_folder.h"

namespace io {
namespace {

TEST(RecordReaders, ReadBothByteOrdersAndNeverPassTheEnd) {
    const std::array<std::uint8_t, 7> bytes{0xFF, 0xFE, 0x3F, 0x80, 0x00, 0x00, 0x55};
    ByteReader in(bytes);
    // FF FE in little-endian order is 0xFEFF, which is -257 as a signed 16-bit value.
    EXPECT_EQ(in.le<std::int16_t>(), -257);
    EXPECT_EQ(in.be<float>(), 1.0F);
    EXPECT_TRUE(in.ok());
    // One byte is left and two are needed. The read at offset 0 below still works, but does not
    // clear the failure.
    EXPECT_EQ(in.le<std::uint16_t>(), 0);
    EXPECT_EQ(in.at(0).be<std::int16_t>(), -2);
    EXPECT_FALSE(in.ok());

    // Each byte supplies only its low 7 bits. FF and FE give 1111111 and 1111110, together -2 in
    // 14 bits; 3F gives 0111111, whose first three bits are 3. Four bits remain, so asking for
    // five fails.
    BitReader bits(Bytes(bytes).first(3), 7);
    EXPECT_EQ(bits.signed_bits(14), -2);
    EXPECT_EQ(bits.bits(3), 3);
    EXPECT_EQ(bits.bits(5), 0);
    EXPECT_FALSE(bits.ok());
}

TEST(FileReader, FollowsLinesAndPatternsAcrossItsBufferEnds) {
    constexpr int kLines = 100000;
    std::string text;
    for (int i = 0; i < kLines; ++i) text += std::to_string(i) + (i % 2 == 0 ? "\r\n" : "\n");
    text += std::string(700000, 'x') + "\nlast";
    const support::ScratchFolder folder;
    FileReader file = FileReader::open(folder.write("text", text)).value();

    for (int i = 0; i < kLines; ++i) ASSERT_EQ(file.read_line(), std::to_string(i));
    // The limit shortens only what is returned: the rest of the 700000 characters is skipped, as
    // the next call already yields "last".
    EXPECT_EQ(file.read_line(3), "xxx");
    EXPECT_TRUE(file.line_was_ended());
    EXPECT_EQ(file.read_line(), "last");
    EXPECT_FALSE(file.line_was_ended());
    EXPECT_EQ(file.read_line(), std::nullopt);

    // The pattern begins just before, at and just after the end of the first buffer.
    const std::size_t found = text.find("x\nla");
    for (std::size_t before = 0; before < 6; ++before) {
        file.seek(static_cast<std::int64_t>(found + before - 2 * FileReader::kMaxView));
        ASSERT_TRUE(file.skip_to("x\nla"));
        // skip_to stops on the pattern's first byte, and "x\nlast" is the final 6 bytes of the
        // text.
        EXPECT_EQ(file.position(), std::ssize(text) - 6);
    }
    EXPECT_FALSE(file.skip_to("absent"));
    EXPECT_TRUE(file.at_end());
}

}  // namespace
}  // namespace io
