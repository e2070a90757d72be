/*
 * Turns short RINEX observation texts into obs files and checks what is read back from them.
 * Header lines, epoch lines and values come from the helpers of support::rinex; a test joins them,
 * mostly damages or rearranges a part, and hands the text to the converter through the fake host.
 * The fixture's convert reads back the result named in.obs, while tests that expect several files
 * ask the host for them by name or ending. What the converter tells the user is checked through
 * the host's warnings and messages.
 */
#include <gmock/gmock.h>

#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/rinex_text.h"
#include "support/scratch_folder.h"

namespace {

using namespace support::rinex;
using ::testing::ElementsAre;

// Seconds of the GPS week at which epochs(0) begins: 6 * 86400, the start of the Saturday of week
// 990, 2 January 1999.
constexpr double kMidnight = 518400;

class RinexReaderTest : public ::testing::Test {
protected:
    // The result of the run is not looked at, so a failed conversion shows only when its output is
    // asked for. With several files produced, this returns the one named after the input.
    support::ObsContent convert(const std::string& text) {
        host.run(folder.write("in.99o", text));
        return support::read_obs(host.only("in.obs"));
    }

    support::ScratchFolder folder;
    support::FakeHost host;
};

std::vector<int> satellites_of(const obs::ObsRecord& epoch) {
    std::vector<int> numbers;
    for (const obs::ObsSlot& slot : epoch.slots) numbers.push_back(slot.satellite);
    return numbers;
}

// Eleven types need a second header line and spread the values of a satellite over three lines of
// 5, 5 and 1. The 25 satellites need three lists of 12, 12 and 1. A blank system letter counts as
// GPS, and R05 becomes 37 + 5 = 42, R27 becomes 64. E05, S20, R28 and G38 are left out, but their
// values must still be passed over, or G09 and later would get those of another satellite.
TEST_F(RinexReaderTest, ReadsLongListsOfTypesAndSatellitesAndLeavesOutOtherSystems) {
    const std::string first = "G01 02E05S20R05R27R28G38G 9G10G11G12";
    const std::string second = "G13G14G15G16G17G18G19G20G21G22G23G24";
    std::string body;
    for (int i = 0; i < 25; ++i)
        body += values({1000.0 + i, 1, 1, 1, 0}) + values({1, 1, 1, 1, 2e7 + i}) + values({500.0 + i});

    // Continued satellite lists are accepted both below the first list, after 32 blanks, and at
    // the start of the line.
    for (const std::string& indent : {std::string(32, ' '), std::string()}) {
        const support::ObsContent content =
            convert(header("    11    L2    S1    S2    L5    C1    C5    D5    S5    L7",
                           line("          P1    L1", "# / TYPES OF OBSERV")) +
                    epoch_line(0, 1, 25, first) + indent + second + '\n' + indent + "G25\n" + body);
        ASSERT_EQ(content.epochs.size(), 1U);
        EXPECT_THAT(satellites_of(content.epochs[0]),
                    ElementsAre(1, 2, 42, 64, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25));
        const obs::ObsSlot& last = content.epochs[0].slots.back();
        EXPECT_THAT(last.code, ElementsAre(2e7 + 24, 2e7 + 24, 0, 0));  // C1 is filled from P1
        EXPECT_THAT(last.carrier, ElementsAre(524, 1024, 0, 0));
    }
}

// A value takes 14 columns and two digits follow it. For L1 the digits 16 give flag 1 and a
// strength of 42; for L2 the digits 42 give flag 0 and 32. The zero carrier of G04 gets flag 255
// although a strength digit stands behind it.
TEST_F(RinexReaderTest, KeepsTheDigitsBehindAValueApartFromIt) {
    const support::ObsContent content =
        convert(header("     3    C1    L1    L2", line("     1     2     2   G 3   G32", "WAVELENGTH FACT L1/2")) +
                epoch_line(0, 0, 2, "G03G04") + "  20000000.12399 100000000.12316  80000000.12342\r\n" +
                "  20000000.123           0.000 5\r\n" + epochs(30));
    const auto& slots = content.epochs[0].slots;
    EXPECT_EQ(slots[0].code[0], 20000000.123);
    EXPECT_EQ(slots[0].carrier[0], 100000000.123);
    EXPECT_THAT(slots[0].flags, ElementsAre(1, 0, 0, 0));
    EXPECT_THAT(slots[0].snr, ElementsAre(42, 32, 0, 0));
    EXPECT_THAT(slots[1].flags, ElementsAre(255, 255, 0, 0));
    EXPECT_EQ(content.header.carrier_types[1], obs::OBS_P1_P2);
    // Satellite n owns bit n - 1: G 3 sets 0x00000004 and G32 sets 0x80000000.
    EXPECT_EQ(static_cast<std::uint32_t>(content.header.l2_squared), 0x80000004U);
}

// The second run begins nine days later, in another week, yet its times go on counting from week
// 990 of the header. The interval is the 0.5 of the header line, not the 30 seconds between the
// epochs.
TEST_F(RinexReaderTest, DatesEachEpochByItsOwnLine) {
    const support::ObsContent content = convert(header("     2    C1    L1", line("     0.500", "INTERVAL")) +
                                                epochs(0) + epochs(9 * 86400 + 0.0000001, 2));
    EXPECT_EQ(content.header.gps_week, 990);
    EXPECT_EQ(content.header.interval, 0.5F);
    EXPECT_NEAR(content.times().back(), kMidnight + 9 * 86400 + 30.0000001, 1e-9);
}

// Times from 600 to 1170 come first and 0 to 570 after them; the files together must give all 40
// in the order of the input.
TEST_F(RinexReaderTest, KeepsEveryEpochOfFilesJoinedInTheWrongOrder) {
    host.run(folder.write("in.99o", header() + epochs(600, 20) + epochs(0, 20)));
    std::vector<double> times;
    for (const std::string& path : host.produced_ending(".obs")) {
        const std::vector<double> file = support::read_obs(path).times();
        times.insert(times.end(), file.begin(), file.end());
    }
    std::vector<double> expected;
    for (const double from : {600, 0}) {
        for (int i = 0; i < 20; ++i) expected.push_back(kMidnight + from + 30 * i);
    }
    EXPECT_EQ(times, expected);
    EXPECT_THAT(host.warnings, ElementsAre("1 run of epochs goes back in time, and begins a file of its own"));
}

TEST_F(RinexReaderTest, LeavesOutAStrayLastEpochAndSaysSo) {
    std::string stray = epochs(600, 1);
    stray.replace(0, 3, " 09");  // ten years on
    const support::ObsContent content = convert(header() + epochs(0, 20) + stray);
    EXPECT_THAT(host.produced, ElementsAre(::testing::EndsWith("in.OBS")));
    EXPECT_EQ(content.times().size(), 20U);
    // The end of the header comes from the last epoch kept, 19 intervals after the first, and not
    // from the stray one.
    EXPECT_EQ(content.header.end, kMidnight + 19 * 30);
    EXPECT_THAT(host.warnings, ElementsAre(::testing::StartsWith("1 epoch left out")));
}

// An event of flag 4 without a time announces two header lines. The new types hold from there on,
// so the values 1, 2, 3 are L1, P2 and C1, whereas the date of 2005 must not move the week. The
// records of flag 6 have the form of an epoch; their values of 7 are skipped, and the epoch of
// flag 0 at the same time is kept.
TEST_F(RinexReaderTest, FollowsAChangeOfTypesButNotASecondTimeOfFirstObservation) {
    const support::ObsContent content =
        convert(header() + epochs(0) + std::string(28, ' ') + "4  2\n" +
                line("     3    L1    P2    C1", "# / TYPES OF OBSERV") +
                line("  2005     1     1     0     0    0.0000000", "TIME OF FIRST OBS") +
                epoch_line(300, 6, 1, "G01") + values({7, 7, 7}) + epoch_line(300, 0, 1, "G01") + values({1, 2, 3}));
    EXPECT_EQ(content.header.gps_week, 990);
    EXPECT_EQ(content.header.num_carrier, 1);
    EXPECT_THAT(content.epochs.back().slots[0].code, ElementsAre(3, 2, 0, 0));
    EXPECT_EQ(content.epochs.back().slots[0].carrier[0], 1);
}

// PILLAR7 follows the flag 2 at 100 seconds and stays in the same file as a further stop; NEXT
// comes without such a flag and begins a new file, which is the one convert returns.
TEST_F(RinexReaderTest, TurnsEventsIntoRecordsSitesAndFiles) {
    const auto new_site = [](double time, const std::string& name) {
        return epoch_line(time, 3, 3) + line(name, "MARKER NAME") +
               line("  4000001.0000   300000.0000  4900000.0000", "APPROX POSITION XYZ") +
               line("        2.0000        0.0000        0.0000", "ANTENNA: DELTA H/E/N");
    };
    const support::ObsContent last =
        convert(header() + epochs(0, 4) + epoch_line(100, 2, 0) + epochs(120, 1) + new_site(150, "PILLAR7") +
                epoch_line(150.5, 5, 0) + epochs(180, 4) + new_site(600, "NEXT") + epochs(600));
    EXPECT_EQ(last.header.long_point_number.view(), "NEXT    ");
    EXPECT_EQ(last.header.hen[0], 2);
    EXPECT_EQ(last.header.start, kMidnight + 600);
    EXPECT_EQ(last.header.mode(), obs::kStatic);

    const support::ObsContent first = support::read_obs(host.only("SITE002A.OBS"));
    ASSERT_EQ(first.order, "OOOOONEEOOOO");
    EXPECT_EQ(first.header.mode(), obs::kStopAndGo);
    EXPECT_EQ(first.header.hen[0], 1.25F);
    EXPECT_EQ(first.epochs[3].site.str() + first.epochs[4].site.str() + first.epochs[5].site.str(), "0000????PILL");
    EXPECT_EQ(first.positions[0].xyz[0], 4000001);
    EXPECT_EQ(first.events[0].point_code.view(), "PILLAR7");
    EXPECT_EQ(first.events[0].hen[0], 2);
    EXPECT_EQ(first.events[1].event_num, 3);
    EXPECT_EQ(first.events[1].ref_time, kMidnight + 150.5);
}

// The epochs at 300 and 330 are dropped whole, since with a line too few or too many no value can
// be tied to its satellite; that leaves 10 + 2 epochs. At 360 only the field of asterisks is lost.
// At 390 the last line ends after 24 characters, within the second field, where 123456 would read
// as 1234, so the carrier is 0 and the code 2 stays.
TEST_F(RinexReaderTest, NeverGivesAValueToTheWrongSatelliteOrKeepsHalfOfOne) {
    const std::string two = "G01G02";
    const support::ObsContent content = convert(
        header() + epochs(0) + epoch_line(300, 0, 2, two) + values({2, 2}) +  // a line is missing
        epoch_line(330, 0, 2, two) + "noise on the serial line\n" + values({1, 1}) + values({2, 2}) +  // one too many
        epoch_line(360, 0, 2, two) + "**************" + values({0, 1}).substr(14) + values({2, 2}) +
        epoch_line(390, 0, 2, two) + values({1, 1}) + values({2, 123456}).substr(0, 24));
    ASSERT_EQ(content.epochs.size(), 12U);
    EXPECT_EQ(content.epochs[10].time, kMidnight + 360);
    EXPECT_EQ(content.epochs[10].slots[0].carrier[0], 1);
    EXPECT_EQ(content.epochs[11].slots[1].code[0], 2);
    EXPECT_EQ(content.epochs[11].slots[1].carrier[0], 0);
}

// One text has an empty line before the position, which must not end the header; the other goes
// straight from the header to the epochs.
TEST_F(RinexReaderTest, FindsTheEndOfAHeaderThatHasABlankLineOrNoLastLine) {
    const std::string whole = header();
    const std::size_t position_line = whole.find("  4027894");
    for (const std::string& text :
         {std::string(whole).insert(position_line, "\n"), whole.substr(0, whole.find(line("", "END OF HEADER")))}) {
        const support::ObsContent content = convert(text + epochs(0));
        EXPECT_EQ(content.header.position[0], 4027894);
        EXPECT_EQ(content.header.hen[0], 1.25F);
        EXPECT_EQ(content.epochs.size(), 10U);
    }
}

// The order of the types changes either by a whole second header in mid-file or by a header line
// under an event of flag 2. In both cases 1 must become the carrier and 2 the code.
TEST_F(RinexReaderTest, FollowsTheTypesOfAJoinedFileOrOfAnyEvent) {
    const std::string types = "     2    L1    C1";
    for (const std::string& change : {header(types), epoch_line(290, 2, 1) + line(types, "# / TYPES OF OBSERV")}) {
        const support::ObsContent content =
            convert(header() + epochs(0) + change + epoch_line(300, 0, 1, "G01") + values({1, 2}));
        EXPECT_EQ(content.epochs.back().slots[0].carrier[0], 1);
        EXPECT_EQ(content.epochs.back().slots[0].code[0], 2);
    }
}

// A single epoch between two sites is a valid occupation and gets its file, unlike the single
// stray epoch ten years on.
TEST_F(RinexReaderTest, KeepsAnOccupationOfOneEpoch) {
    const auto new_site = [](const std::string& name) { return epoch_line(0, 3, 1) + line(name, "MARKER NAME"); };
    convert(header() + new_site("SITE") + epochs(0) + new_site("STOP") + epochs(300, 1) + new_site("LAST") +
            epochs(330));
    EXPECT_THAT(support::read_obs(host.only("STOP002A.OBS")).times(), ElementsAre(kMidnight + 300));
}

TEST_F(RinexReaderTest, RefusesACompressedFile) {
    host.run(folder.write("in.99d", line("1.0                 COMPACT RINEX FORMAT", "CRINEX VERS   / TYPE") +
                                        header() +
                                        "&99  1  2  0  0  0.0000000  0  1G01\n\n3&20000000000 3&100000000000\n"));
    EXPECT_THAT(host.messages, ElementsAre("Raw data incorrect version\n"));
}

// Both replacements keep the length of what they replace, so that the columns behind them stay in
// place. The start must then come from the first epoch, at 60 seconds.
TEST_F(RinexReaderTest, GivesAValidHeaderWhenThePositionIsZeroAndTheFirstTimeMissing) {
    std::string text = header() + epochs(60);
    text.replace(text.find("  4027894"), 42, "        0.0000        0.0000        0.0000");
    text.replace(text.find("TIME OF FIRST OBS"), 7, "COMMENT");
    const support::ObsContent content = convert(text);
    EXPECT_TRUE(content.header.validate());
    EXPECT_EQ(content.header.start, kMidnight + 60);
}

}  // namespace
