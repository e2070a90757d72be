/*
 * Feeds small made-up files to format detection and compares the type it reports. The table sets
 * contents that must be recognised beside near misses that differ slightly in a mark, a length or
 * the file name. Each row is detected as soon as it is written, so rows may share a name. A second
 * test covers the maker and model texts that IsType fills in.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "support/scratch_folder.h"

namespace {

using namespace std::string_literals;

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

TEST(Detection, KnowsEachFormatByItsMarkAndRefusesNearMisses) {
    const std::string filler(80, 'x');
    // RINEX labels start in column 61: nine characters and 51 spaces fill the first 60.
    const std::string version = "     2.11" + std::string(51, ' ') + "RINEX VERSION / TYPE\r\n";
    const std::string position = std::string(60, ' ') + "APPROX POSITION XYZ\r\n";
    // The second record of the MX rows takes all 137, the first one 75. A single & in place of the
    // first % turns MX4200 into MX9000.
    const std::string armoured_zeros(137, '%');
    const struct {
        // The name counts as well: the same text is Ashtech in b0001a99.001 and nothing in
        // e0001a99.001.
        const char* name;
        // Some contents hold zero bytes, which the s suffix keeps; a plain literal would end at
        // the first one. \xAA stands apart from DDD because a hex escape runs on over the hex
        // digits after it.
        std::string content;
        DEC_TYPE type;
    } cases[] = {
        {"a.log", "$ALMA1," + filler, DT_NOVATEL},
        {"a.log", "$ALMA1," + filler.substr(0, 67), DT_NONE},
        {"a.pdc", "prologue\x1A\x1APOSITAG\x06" + filler, DT_NOVATEL},
        {"a.pdc", "prologue\x1APOSITAG\x07" + filler, DT_NONE},
        {"b0001a99.001", "Version: 3" + filler, DT_ASHTECH},
        {"e0001a99.001", "Version: 3" + filler, DT_NONE},
        {"a.tbi", "\xFF\x10\xAA\xAA" + filler, DT_ROGUE_BINARY},
        {"a.DAT", "tRx\x0C" + filler, DT_TRIMBLE},
        {"a.dat", "tRx\xEC" + filler, DT_NONE},
        {"a.99o", version + repeated("comment\n", 300) + position, DT_RINEX_INPUT},
        {"a.99o", repeated("comment\n", 20) + version + position, DT_NONE},
        {"a.99n", version + filler, DT_NONE},
        {"a.txt", "%F 1\n%E 1\n%R 1\n", DT_VARNEL},
        {"a.txt", "%F 1\n%E 1\n%V 1\n", DT_NONE},
        {"a.bin", "\xFER\x00\xFD\x01"s + filler, DT_VARNEL_QTRN},
        {"a.bin", "\xFER\x08\x00"s + filler, DT_NONE},
        {"a.var", "!R," + filler.substr(0, 24) + "\r\n" + filler, DT_VARNEL_QTRN},
        {"a.var", "!R," + filler.substr(0, 25) + "\r\n" + filler, DT_NONE},
        {"a.mx", "   2 " + armoured_zeros.substr(0, 75) + "\n   3 " + armoured_zeros + "\n", DT_MAGNAVOX_MX4200},
        {"a.mx", "   2 &" + armoured_zeros.substr(0, 74) + "\n   3 " + armoured_zeros + "\n", DT_MAGNAVOX_MX9000},
        {"a.mx", "   1 " + filler.substr(0, 59) + "+\n", DT_MAGNAVOX_MX9000},
        {"a.cas", "-\nBLOCK TYPE 1 definition - file header\n", DT_ROGUE_CONAN},
        {"12.5", "\x02x\x11", DT_SAAB_TOPO},
        {"12.x", "\x02x\x11", DT_NONE},
        {"a.raw", "\x40\0\0\0\0\0\0\0SaabRaw\0"s + filler, DT_SAAB_TOPO},
        {"a.raw", "\x40\0\0\0\1\0\0\0SaabRaw\0"s + filler, DT_NONE},
        {"a.mes", "\xAA"s + "DDD\x11", DT_ZEISS},
        {"a.mes", "\xAA"s + "DDDD\x11", DT_NONE},
        {"empty.dat", "", DT_NONE},
    };
    const support::ScratchFolder folder;
    for (const auto& c : cases) {
        EXPECT_EQ(support::detect(folder.write(c.name, c.content)), c.type)
            << c.name << ": " << c.content.substr(0, 20);
    }
}

TEST(Detection, WritesTheTextsOfAKnownTypeOnly) {
    const support::ScratchFolder folder;
    // The dash shows whether a buffer was written: an absent file must leave it alone, a known
    // type replaces it.
    std::array<char, kTypeTextSize> maker{"-"};
    std::array<char, kTypeTextSize> model{"-"};
    char* buffers[] = {maker.data(), model.data()};

    EXPECT_EQ(IsType("absent", &buffers[0], &buffers[1]), DT_NONE);
    EXPECT_STREQ(maker.data(), "-");
    EXPECT_EQ(IsType(folder.write("12.5", "\x02x\x11").c_str(), &buffers[0], &buffers[1]), DT_SAAB_TOPO);
    EXPECT_STREQ(maker.data(), "Saab Topo");
    EXPECT_STREQ(model.data(), "Saab Topographic Format");
}

}  // namespace
