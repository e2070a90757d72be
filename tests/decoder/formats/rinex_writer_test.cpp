/*
 * Writes small obs files, converts them to RINEX and compares the text with the exact columns
 * expected. A test first changes the fixture's header, then makes epochs with epoch(), which are
 * sampled from that header, stores them with save and reads the result with convert. Other tests
 * alter the stored bytes or the folder between these steps, to check what a damaged record, an
 * aborted run or a failed write leaves behind. The last one goes the other way first, from RINEX
 * to obs and back.
 */
#include <filesystem>
#include <numeric>
#include <tuple>

#include <gmock/gmock.h>

#include "obs/obs_writer.h"
#include "platform/file.h"
#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/rinex_text.h"
#include "support/scratch_folder.h"

namespace {

using support::rinex::line;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

class RinexWriterTest : public ::testing::Test {
protected:
    // The header is completed in a copy, so the fixture's own stays as the test set it for the
    // next save. The file is declared before the writer that uses its handle, and so is closed
    // after the writer is gone.
    void save(const std::vector<obs::ObsRecord>& epochs, const char* name = "in.obs") const {
        const platform::File file = platform::open_file(name, platform::OpenMode::kWrite);
        obs::ObsWriter writer(file.get());
        for (const obs::ObsRecord& epoch : epochs) writer.write(epoch);
        obs::OBSERVATION_HEADER completed = header;
        ASSERT_TRUE(writer.finish(completed));
    }

    // Looks for the one result whose name ends in O, so a test that converts repeatedly removes
    // the result between the passes.
    std::string convert() {
        host.run("in.obs", DT_OBS_TO_RINEX);
        return support::read_file(host.only("O"));
    }

    obs::ObsRecord epoch(double time, const std::vector<int>& satellites = {1}) const {
        return support::sample_epoch(header, time, satellites);
    }

    support::ScratchFolder folder;
    support::FakeHost host;
    obs::OBSERVATION_HEADER header = support::sample_header();
};

// Each expected text crosses a limit of its line: ten types need a second line after nine, and
// eight satellites of wavelength factor 2 need a second line after seven. The line break in the
// receiver name must not reach the text.
TEST_F(RinexWriterTest, KeepsEveryLabelInItsColumn) {
    using namespace obs;
    header.set_observables({OBS_CA, OBS_P1, OBS_P2, OBS_P1_P2}, {OBS_CA, OBS_P1, OBS_P1, OBS_P2},
                           {OBS_P1, OBS_P1, OBS_P2});
    header.long_point_number = "SIXTEEN LETTERS.";
    header.receiver_type = "Rogue\r\n";
    header.antenna_type.fill("TRM29659.00     SCIS");
    // Bits 1 to 8 stand for satellites 2 to 9.
    header.l2_squared = 0x1FE;
    // The first time rounds up to 30.0000000 at seven decimals, and must do so alike in the header
    // and in the epoch line. Satellite 64 is written as R27, that is 64 - 37.
    save({epoch(29.9999999996, {1, 2, 3, 4, 5, 6, 7, 8, 9, 64}), epoch(30.5)});

    const std::string text = convert();
    EXPECT_THAT(
        text, ::testing::StartsWith(line("     2              OBSERVATION DATA    M (MIXED)", "RINEX VERSION / TYPE")));
    for (const std::string& expected :
         {line("SIXTEEN LETTERS.", "MARKER NAME"), line(std::string(20, ' ') + "Rogue", "REC # / TYPE / VERS"),
          line(std::string(20, ' ') + "TRM29659.00     SCIS", "ANT # / TYPE"),
          line("     1     2     7   G02   G03   G04   G05   G06   G07   G08", "WAVELENGTH FACT L1/2") +
              line("     1     2     1   G09", "WAVELENGTH FACT L1/2"),
          line("    10    C1    P1    P2    C2    L1    L1    L2    D1    D1", "# / TYPES OF OBSERV") +
              line("          D2", "# / TYPES OF OBSERV") + line("     0.500", "INTERVAL") +
              line("  1999     3     7     0     0   30.000000        GPS", "TIME OF FIRST OBS"),
          line("   R27     1     1     1     1     1     1     1     1     1", "PRN / # OF OBS") +
              line("           1", "PRN / # OF OBS") + line("", "END OF HEADER") +
              " 99  3  7  0  0 30.0000000  0 10G01"}) {
        EXPECT_THAT(text, HasSubstr(expected));
    }
}

// Underscores at the end are fill and are dropped, one inside the name stays, and a name of
// nothing but underscores is kept whole, as nothing would be left of it. The point info follows at
// column 30, after 4 letters and 26 blanks.
TEST_F(RinexWriterTest, NamesTheMarkerWithoutTheFillOfAShortPointName) {
    for (const auto& [name, info, expected] :
         {std::tuple("AB12____", "AB12____", "AB12" + std::string(26, ' ') + "AB12"),
          {"A_B_", "", std::string("A_B")},
          {"________", "", std::string("________")}}) {
        header.long_point_number = name;
        header.point_info = info;
        save({epoch(0)});
        EXPECT_THAT(convert(), HasSubstr(line(expected, "MARKER NAME")));
        std::filesystem::remove(host.only("O"));
    }
}

// Satellites 26 to 38 are G26 to G37 and R01. The thirteenth goes to a second line behind 32
// blanks; with exactly twelve the values must follow at once, without an empty line.
TEST_F(RinexWriterTest, ContinuesTheSatelliteListOnlyBeyondTwelve) {
    std::vector<int> satellites(13);
    std::iota(satellites.begin(), satellites.end(), 26);
    save({epoch(0, satellites), epoch(1, {satellites.begin(), satellites.end() - 1})});
    const std::string text = convert();
    EXPECT_THAT(text, HasSubstr(" 13G26G27G28G29G30G31G32G33G34G35G36G37\n" + std::string(32, ' ') + "R01\n  226"));
    EXPECT_THAT(text, HasSubstr(" 12G26G27G28G29G30G31G32G33G34G35G36G37\n  226"));
}

// Codes of 0, 1e10 and -2e9 are left blank; the latter two would need 15 characters in a field of
// 14. The carrier of flag 255 and the Doppler of 30001 become 0.000. The carrier -1000000001.5 is
// brought into range by a shift of 1e9 and written as -1.500 with the slip digit 1; the next epoch
// has the same shift and the digit 0. Strengths of 0, 31, 40 and 50 give the digits 0, 1, 5 and 9.
TEST_F(RinexWriterTest, KeepsEveryValueInItsColumns) {
    obs::ObsRecord odd = epoch(0, {1, 2});
    odd.slots[0] = {.satellite = 1, .code{0, 1e10}, .carrier{1.5, 2.5}, .doppler{30001}, .snr{0, 31}, .flags{1, 255}};
    odd.slots[1] = {.satellite = 2, .code{-2e9, 1}, .carrier{-1000000001.5, 0}, .doppler{-0.5}, .snr{40, 50}};
    obs::ObsRecord next = epoch(1);
    next.slots[0] = odd.slots[1];
    save({odd, next});
    EXPECT_THAT(convert(),
                EndsWith("                                         1.50010         0.00001         0.000  \n"
                         "                         1.000          -1.50015         0.00009        -0.500  \n"
                         " 99  3  7  0  0  1.0000000  0  1G02\n"
                         "                         1.000          -1.50005         0.00009        -0.500  \n"));
}

TEST_F(RinexWriterTest, ADamagedRecordOrTimeCostsOneEpoch) {
    save({epoch(0), epoch(1), epoch(2), epoch(3), epoch(4), epoch(5), epoch(50)});
    std::string bytes = support::read_file("in.obs");
    // In this file the records begin at byte 432 and take 60 bytes each, with one satellite in
    // each. Another sample header or satellite count would move them.
    const auto record = [](std::size_t index) { return 432 + 60 * index; };
    // Epoch 1 gets the time of epoch 6, 50 seconds. It must be dropped itself and not make the
    // epochs from 2 to 5 look late.
    bytes.replace(record(1) + 4, 8, bytes.substr(record(6) + 4, 8));
    // Nine bytes give way to six, so all that follows moves up by three bytes and the reader has
    // to find the start of epoch 5 anew.
    bytes.replace(record(4), 9, "damage");
    folder.write("in.obs", bytes);

    const std::string text = convert();
    for (const int second : {0, 1, 2, 3, 4, 5}) {
        EXPECT_EQ(text.find(std::to_string(second) + ".0000000  0  1G01") != std::string::npos,
                  second != 1 && second != 4);
    }
}

// Three runs in turn must leave the old file as it is: one without epochs, one aborted and one
// whose output exceeds the size limit. Only the last run replaces IN.99o, whose name differs in
// case; the file of 1998 and the packed one stay. The inner dot of in.2.obs becomes an underscore.
TEST_F(RinexWriterTest, ReplacesTheFileOfItsOwnYearAndOnlyWithAWholeResult) {
    for (const char* name : {"in.98o", "IN.99o", "in.99o.gz"}) folder.write(name, "old");
    save({});
    host.run("in.obs", DT_OBS_TO_RINEX);
    save({epoch(0)});
    host.abort_at_poll = 1;
    EXPECT_EQ(host.run("in.obs", DT_OBS_TO_RINEX), -1);
    host.abort_at_poll = 0;
    {
        const support::FileSizeLimit limit(500);
        host.run("in.obs", DT_OBS_TO_RINEX);
        EXPECT_THAT(
            host.messages,
            ElementsAre("Error writing obs records: the RINEX file in.99O could not be written: File too large\n"));
    }
    EXPECT_EQ(support::read_file("IN.99o"), "old");

    save({epoch(0)}, "in.2.obs");
    host.run("*.obs", DT_OBS_TO_RINEX);
    EXPECT_THAT(folder.names(),
                ElementsAre("error.tmp", "in.2.obs", "in.98o", "in.99O", "in.99o.gz", "in.obs", "in_2.99O"));
}

// A piece cut from a longer recording may be headed by the span that was asked for: the RINEX file is headed, and
// its name given the year, by its first and last epoch. Here the span begins in 1999 and the epochs in 2000.
TEST_F(RinexWriterTest, IsHeadedAndNamedByItsFirstAndLastEpoch) {
    constexpr double kNewYear = 6 * 86400;  // of week 1042, a Saturday
    header.gps_week = 1042;
    header.start = kNewYear - 1800;
    header.end = kNewYear + 1800;
    // 315 and 1515 seconds after midnight are 00:05:15 and 00:25:15, the times expected below.
    save({epoch(kNewYear + 315), epoch(kNewYear + 1515)});
    ASSERT_EQ(host.run("in.obs", DT_OBS_TO_RINEX), 0);

    const std::string text = support::read_file(host.only(".00O"));
    EXPECT_THAT(text, HasSubstr(line("  2000     1     1     0     5   15.000000        GPS", "TIME OF FIRST OBS")));
    EXPECT_THAT(text, HasSubstr(line("  2000     1     1     0    25   15.000000        GPS", "TIME OF LAST OBS")));
}

// Strength digits 1 to 9 must survive the way to the obs file and back, so the two conversions of
// strength have to be inverses of each other. The body is compared as a whole, down to the last
// character.
TEST_F(RinexWriterTest, GivesBackC2AndTheSignalStrengthsOfARinexFile) {
    std::string body;
    for (int digit = 1; digit <= 9; ++digit) {
        body += support::rinex::epoch_line(digit, 0, 4, "G01G02G03G04");
        for (int i = 0; i < 4; ++i) body += "  20000000.000   100000000.0001" + std::to_string(digit) + '\n';
    }
    host.run(folder.write("in.99o", support::rinex::header("     2    C2    L2") + body));
    const std::string text = convert();
    EXPECT_THAT(text, HasSubstr("     2    C2    L2"));
    EXPECT_THAT(text, EndsWith(body));
}

}  // namespace
