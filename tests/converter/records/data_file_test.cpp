/*
 * Writes bytes to a scratch file and checks which records the two kinds of data file pick out of
 * them. Both tests go through one helper, which reads to the end and returns the records with
 * their types.
 */
#include "converter/records/data_file.h"

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

namespace converter {
namespace {

using namespace std::string_literals;
using Records = std::vector<std::pair<RecordType, std::string>>;

Records read_all(CDataFile&& file, const std::string& content) {
    const support::ScratchFolder folder;
    EXPECT_TRUE(file.Open(folder.write("raw", content)));
    Records records;
    std::string_view record;
    for (RecordType type{}; (type = file.ReadRecord(record)) != RECORD_END;) records.emplace_back(type, record);
    EXPECT_EQ(file.GetPosition(), file.GetLength());
    return records;
}

TEST(DataFile, FindsEveryWholeFrameAmongJunk) {
    const std::string epoch = "\xFER\0\xFD\x01\xFF"s;
    const std::string site = "\xFEm\xFF";
    // A frame runs from 0xFE to 0xFF. The 0xFE and the A are two literals because A is a hex digit
    // and would be taken into the escape.
    const std::string junk[] = {
        "",
        "stray\xFF",
        "\xFE"
        "A",
        std::string(1000, 'x'),
        '\xFE' + std::string(300000, 'x') + '\xFF',
        std::string(300000, '\xFE'),
    };
    for (const std::string& between : junk) {
        // The last 0xFE and R have no end byte and give no record, yet the position must still
        // reach the end.
        EXPECT_EQ(read_all(CVBinDataFile(), between + epoch + between + site + between + "\xFER"),
                  (Records{{RECORD_OBS, epoch}, {RECORD_SITE, site}}));
    }
    EXPECT_EQ(read_all(CVBinDataFile(), ""), Records());
}

TEST(DataFile, ReadsOnBehindANul) {
    const std::string mark = "\x02\r\n!T,1\r\n\x03";
    const std::string height = "\x02\r\n%V" + std::string(2000, ' ') + '\x03';
    // The second frame holds a NUL and is dropped, while those around it come through.
    EXPECT_EQ(read_all(CVVarDataFile(), mark + "\0\x02\r\n!R,1\0,3\x03"s + height + "\x02\x03"),
              (Records{{RECORD_SITE, mark}, {RECORD_ANTENNA_HEIGHT, height}, {RECORD_OTHER, "\x02\x03"}}));
}

}  // namespace
}  // namespace converter
