/*
 * Runs the quorrel program as a child process and checks what a user would see: its exit status,
 * its two output streams and the files it leaves. The fixture gives a test its own scratch folder
 * and a small RINEX text; the test writes inputs there, names them by relative path on the command
 * line, and then reads the results back from the same folder. The checks fix the meaning of the
 * status: 0 for success, 1 when an input produced no result, 2 for a bad command line and 130
 * after an interrupt. Several tests run commands in sequence, so a later step depends on the files
 * of an earlier one.
 */
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>

#include <gmock/gmock.h>

#include "support/encoders/saab.h"
#include "support/formats.h"
#include "support/obs_content.h"
#include "support/process.h"
#include "support/rinex_text.h"
#include "support/scratch_folder.h"

namespace {

using support::Outcome;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Words = std::vector<std::string>;

// The list is taken by value, so putting the program's path in front does not change the caller's
// words, which RefusesBadUsage still prints after the call.
Outcome quorrel(Words arguments) {
    arguments.insert(arguments.begin(), QUORREL_PATH);
    return support::run(arguments);
}

class QuorrelTest : public ::testing::Test {
protected:
    /// Sends a signal to a conversion of a long file while its temporary file exists.
    Outcome interrupt_conversion(int signal) const {
        {
            // Four gigabytes of lines that are holes: they take no room on the disk, but seconds to read.
            std::ofstream file(folder.write("in.99o", rinex), std::ios::in);
            for (std::streamoff line = 1; line <= 1000; ++line) file.seekp(line << 22).put('\n');
        }
        support::Process process({QUORREL_PATH, "decode", "in.99o"});
        // The temporary file shows that the conversion is under way; a signal sent before that
        // would test only the program's start. The loop gives up after 60000 sleeps of a
        // millisecond, about a minute, so a program that never creates the file cannot hang the
        // test.
        for (int i = 0; i < 60000 && !std::filesystem::exists("TMP@OBS.TMP"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        process.signal(signal);
        return process.wait();
    }

    support::ScratchFolder folder;
    const std::string rinex = support::rinex::header() + support::rinex::epochs(0);
};

TEST_F(QuorrelTest, ListsDetectsAndConvertsBothWays) {
    folder.write("d/in.99o", rinex);
    EXPECT_THAT(quorrel({"types"}).out, ::testing::AllOf(HasSubstr("13  rinex\n"), HasSubstr("17  zeiss\n"),
                                                         ::testing::EndsWith("18  varnel-qtrn\n")));
    EXPECT_EQ(quorrel({"detect", "d/in.99o"}).out, "d/in.99o: 13, RINEX, RINEX input\n");

    const Outcome decoded = quorrel({"decode", "--type", "RINEX", "--antenna", "CHOKE RING", "d/*"});
    EXPECT_EQ(decoded.status, 0);
    // Joining both streams before comparing also proves that nothing was written to standard
    // error.
    EXPECT_EQ(decoded.out + decoded.err, "d/in.OBS\n");
    EXPECT_EQ(support::read_obs("d/in.OBS").header.antenna_type.view(), "CHOKE RING");
    // The file on disk is d/in.OBS but the argument says d/in.obs, so this passes on a
    // case-sensitive file system only if the program matches names without regard to case.
    EXPECT_EQ(quorrel({"rinex", "d/in.obs"}).out, "d/in.99O\n");
}

// Both inputs would give in.OBS. The first one gets that name and the second falls back to
// another, so one run does not overwrite its own result.
TEST_F(QuorrelTest, TwoArgumentsNeverShareAnOutput) {
    folder.write("in.98o", rinex);
    folder.write("in.99o", rinex);
    EXPECT_EQ(quorrel({"decode", "in.98o", "in.99o"}).out, "in.OBS\nSITE002A.OBS\n");
}

// The wanted name in.OBS differs from the existing in.obs only in case, and that file holds RINEX
// text. The fallback name is used, and the existing file must keep its exact content.
TEST_F(QuorrelTest, NeverReplacesARinexFileThatIsNamedLikeTheOutput) {
    folder.write("in.obs", rinex);
    folder.write("in.99o", rinex);
    EXPECT_EQ(quorrel({"decode", "in.99o"}).out, "SITE002A.OBS\n");
    EXPECT_EQ(support::read_file("in.obs"), rinex);
    EXPECT_THAT(quorrel({"rinex", "in.obs"}).err, HasSubstr("Unable to open obs file (its type is rinex"));
}

TEST_F(QuorrelTest, SaysWhatIsWrongWithAHeaderAndWhatToDo) {
    quorrel({"decode", folder.write("in.99o", rinex)});
    const std::string decoded = support::read_file("in.OBS");
    constexpr std::size_t kPositionOffset = 102;
    constexpr std::size_t kWeekOffset = 142;
    // The bytes 62 14 are the little-endian form of 0x1462, which is 5218, the week named in the
    // expected message. Spelling out std::tuple in the first entry fixes the element type, which
    // is what lets the two braced entries convert to it.
    for (const auto& [offset, bytes, reason] :
         {std::tuple(kWeekOffset, std::string("\x62\x14"), std::string(" (GPS week 5218 invalid)")),
          // The reader takes week 0, but the epochs would be dated in 1980.
          {kWeekOffset, std::string(2, '\0'),
           ": it holds no GPS week; enter the week of its first epoch in its header in Tolvern"},
          {kPositionOffset, std::string(24, '\0'),
           ": it holds no position; enter the point's approximate position in its header in Tolvern (header position "
           "norm invalid: 5.3e+06 <= 0 <= 2.7e+07 needed)"}}) {
        // Each round patches a fresh copy of the good file, so the damage of one case does not
        // carry over into the next.
        folder.write("in.OBS", std::string(decoded).replace(offset, bytes.size(), bytes));
        const Outcome outcome = quorrel({"rinex", "in.OBS"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "quorrel: in.OBS: Unable to open obs file" + reason + "\n");
    }
    // No in.99O appears, so a refused header leaves no RINEX output. In these tests error.tmp is
    // listed after runs that fail and is absent after the successful run that ends
    // AKilledRunHarmsNothingAndTheNextOneTidiesUp.
    EXPECT_THAT(folder.names(), ElementsAre("error.tmp", "in.99o", "in.OBS"));
}

TEST_F(QuorrelTest, RinexSaysWhereItCouldNotWriteAndLeavesNoHeaderAlone) {
    quorrel({"decode", folder.write("in.99o", rinex)});
    std::filesystem::remove("in.99o");
    // A directory under the output's name makes the write fail whatever the user's permissions
    // are, which a read-only file would not do for a privileged user.
    std::filesystem::create_directory("in.99O");
    EXPECT_EQ(
        quorrel({"rinex", "in.OBS"}).err,
        "quorrel: in.OBS: Error writing obs records: the RINEX file in.99O could not be written: Is a directory\n");

    std::filesystem::remove("in.99O");
    // Cutting the file to the header's size leaves a valid header with no records behind it. The
    // program must then report that nothing was produced and leave no in.99O holding only a
    // header.
    std::filesystem::resize_file("in.OBS", obs::kHeaderSize);
    const Outcome outcome = quorrel({"rinex", "in.OBS"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, HasSubstr("nothing produced"));
    EXPECT_THAT(folder.names(), ElementsAre("error.tmp", "in.OBS"));
}

// The antenna line carries the number 1234 but no type. The option can fill the gap in either
// direction: the first half gives it to decode, the second decodes without it and gives it to
// rinex. In the final line the number is padded to 20 columns, so PATCH starts where the type
// field does and the number survives.
TEST_F(QuorrelTest, NamesAnAntennaThatTheFileLeavesBlank) {
    using namespace support::rinex;
    folder.write("in.99o", header("     2    C1    L1", line("1234", "ANT # / TYPE")) + epochs(0));
    quorrel({"decode", "--antenna", "CHOKE RING", "in.99o"});
    EXPECT_EQ(support::read_obs("in.OBS").header.antenna_type.view(), "CHOKE RING");

    quorrel({"decode", "in.99o"});
    quorrel({"rinex", "--antenna", "PATCH", "in.OBS"});
    EXPECT_THAT(support::read_file("in.99O"), HasSubstr(line("1234                PATCH", "ANT # / TYPE")));
}

TEST_F(QuorrelTest, SaysWhyAnArgumentProducedNothingAndGoesOn) {
    folder.write("good.99o", rinex);
    folder.write("empty", "");
    folder.write("notes.txt", "no raw file");
    folder.write("header.99o", support::rinex::header());
    folder.write("locked/in.99o", rinex);
    // A directory with the temporary file's name blocks its creation, so conversions inside locked
    // fail while those in the parent folder still work.
    std::filesystem::create_directory("locked/TMP@OBS.TMP");

    const std::vector<std::pair<std::string, std::string>> cases{
        {"absent", "no such file"},
        {"empty", "the file is empty"},
        {"notes.txt", "not a recognised"},
        {"header.99o", "no \".obs\" file: it holds no observations, or too few to keep\n"},
        {"locked", "not a regular file"},
        {"locked/in.99o", "Unable to create a obs file: locked/TMP@OBS.TMP: Is a directory\n"}};
    for (const auto& [argument, reason] : cases) {
        const Outcome outcome = quorrel({"decode", argument, "good.99o"});
        EXPECT_EQ(outcome.status, 1) << argument;
        // The good file follows the bad argument and must still be converted, although the status
        // stays 1. From the second round on good.OBS already exists, and it is replaced rather
        // than avoided: only the RINEX file in the earlier test forces a fallback name.
        EXPECT_EQ(outcome.out, "good.OBS\n");
        EXPECT_THAT(outcome.err, ::testing::StartsWith("quorrel: " + argument + ": " + reason));
    }
    EXPECT_EQ(quorrel({"decode", "--type", "3", "good.99o"}).err,
              "quorrel: good.99o: its type is rinex, not trimble\n");
    EXPECT_EQ(quorrel({"rinex", "notes.txt"}).status, 1);
    for (const auto& [argument, reason] : std::vector<std::pair<std::string, std::string>>{
             {"notes.txt", "not a recognised format"}, {"locked", "not a regular file"}, {"absent", "no such file"}}) {
        const Outcome outcome = quorrel({"detect", argument});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.err, "quorrel: " + argument + ": " + reason + "\n");
    }
}

// File names here sort against the order in time. The observations in d/1.1000 come one week after
// those in d/100.999, so its times 1 and 2 are expected as 604801 and 604802, behind 100 and 101.
// Likewise d/a is a later file that holds epoch 11, while d/b starts with epoch 10.
TEST_F(QuorrelTest, ConvertsASaabSurveyOnceHoweverItsFilesAreNamed) {
    using namespace support::saab;
    const support::Sky sky;
    const std::vector<support::Signal> signals = sky.epoch(0).signals;
    // What dates a raw recording and places it.
    const std::string known = raw_position(sky.scenario()) + raw_ephemeris(sky.orbit(signals[0].prn, 0));
    const auto write_surveys = [&] {
        std::filesystem::remove_all("d");
        folder.write("d/100.999", topo_observations(100, topo_satellite(signals[0])) +
                                      topo_observations(101, topo_satellite(signals[0])));
        folder.write("d/1.1000", topo_observations(1, topo_satellite(signals[0])) +
                                     topo_observations(2, topo_satellite(signals[0])));
        folder.write("d/111111.0", topo_position(sky.scenario()));
        folder.write("d/a", raw_header(1) + raw_epoch(11, signals));
        folder.write("d/b", raw_header(0) + known + raw_epoch(10, signals));
        folder.write("d/c", raw_header(0, "other", true) + known + raw_epoch(10, signals) + raw_epoch(11, signals));
    };
    // The same files are given once as a pattern and once one by one, in another order and with
    // one path spelled "./d". The six output lines and the times must not depend on that.
    for (const Words& words :
         {Words{"decode", "d/*"}, {"decode", "d/1.1000", "d/100.999", "./d/111111.0", "d/a", "d/b", "d/c"}}) {
        // Rebuilding the folder removes the previous round's output, so the files read below come
        // from this run.
        write_surveys();
        const Outcome outcome = quorrel(words);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 6) << outcome.out;
        EXPECT_THAT(support::read_obs("d/TRIM059A.obs").times(), ElementsAre(100, 101, 604801, 604802));
        EXPECT_THAT(support::read_obs("d/Ref_081A.OBS").times(), ElementsAre(10, 11));
    }
    EXPECT_THAT(quorrel({"decode", "d/1.1000"}).err, HasSubstr("name d/111111.0"));
    // The first file of d/a's recording is d/b. Given only d/c, which belongs to another
    // recording, the program must say so instead of joining the two.
    EXPECT_THAT(quorrel({"decode", "d/a", "d/c"}).err, HasSubstr("d/a: a later file of a Saab raw recording"));
}

// Type 19 is one past the last listed type, 18. The input x does not exist, so status 2 instead of
// 1 also shows that options are checked before inputs are looked at.
TEST_F(QuorrelTest, RefusesBadUsage) {
    for (const Words& words : {Words{},
                               {"convert"},
                               {"decode"},
                               {"decode", "--type", "19", "x"},
                               {"decode", "--site-mode", "4", "x"},
                               {"rinex", "--antenna", std::string(20, 'a'), "x"}}) {
        EXPECT_EQ(quorrel(words).status, 2) << ::testing::PrintToString(words);
    }
    const Outcome negative_gap = quorrel({"decode", "--gap", "-5", "x"});
    EXPECT_EQ(negative_gap.status, 2);
    EXPECT_THAT(negative_gap.err, ::testing::StartsWith("--gap: -5 is negative: give 0 or more\n"));
}

TEST_F(QuorrelTest, AFullDiskIsReportedAndHarmsNothing) {
    folder.write("in.99o", rinex);
    folder.write("in.OBS", "old");
    // The limit comes after both files are written, so it affects the conversion and not the
    // setup. The old in.OBS must survive, which means the output may replace it only once it is
    // complete.
    const support::FileSizeLimit limit(1100);
    const Outcome outcome = quorrel({"decode", "in.99o"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out + outcome.err, "quorrel: in.99o: Error writing obs records\n");
    EXPECT_EQ(support::read_file("in.OBS"), "old");
    EXPECT_THAT(folder.names(), ElementsAre("error.tmp", "in.99o", "in.OBS"));
}

TEST_F(QuorrelTest, TheStatusSaysWhetherAnObservationFileCameOut) {
    const std::string no_observations = "no \".obs\" file: it holds no observations, or too few to keep";
    struct Case {
        std::string format;
        // Gets the whole recording and returns how many leading bytes to keep, which lets a case
        // cut at a found marker instead of a fixed offset.
        std::size_t (*kept_bytes)(const std::string& recording);
        int status;
        std::string said;  ///< on standard error, behind the input's name
        Words endings;     ///< of the listed files
    };
    // The first two cases cut the same format at different places. Forty bytes into the last "%R"
    // record, earlier epochs remain, so an .OBS file comes out with a remark. Before the first
    // "%R" none remain, yet the N and A files are still listed. Status therefore follows the
    // observation file and not whether anything was written.
    const std::vector<Case> cases{
        {"varnel_text",
         [](const std::string& r) { return r.rfind("%R") + 40; },
         0,
         "its last epoch gives no position fix, and is left out",
         {"N", "A", ".OBS"}},
        {"varnel_text", [](const std::string& r) { return r.find("%R"); }, 1, no_observations, {"N", "A"}},
        {"vvar_comma", [](const std::string& r) { return r.find("!R,"); }, 1, no_observations, {}},
        {"magnavox_text",
         [](const std::string& r) { return r.find('\n', r.find("\n  ") + 1) + 1; },
         1,
         no_observations,
         {"N"}},
        {"trimble_satellites", [](const std::string&) -> std::size_t { return 200; }, 1, no_observations, {"A"}},
        {"rogue_binary", [](const std::string&) -> std::size_t { return 1381; }, 1, no_observations, {"N"}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.format + " " + one.said);
        std::filesystem::remove_all(folder.path("d"));
        std::filesystem::create_directory(folder.path("d"));
        const support::Format& format = support::format_named(one.format);
        const std::string input(std::filesystem::path(format.write(format.sky(), folder.path("d/"))).filename());
        const std::string recording = support::read_file("d/" + input);
        folder.write("d/" + input, recording.substr(0, one.kept_bytes(recording)));

        const Outcome outcome = quorrel({"decode", "d/" + input});
        EXPECT_EQ(outcome.status, one.status);
        EXPECT_EQ(outcome.err, "quorrel: d/" + input + ": " + one.said + "\n");
        Words listed;
        for (std::size_t begin = 0, end = 0; (end = outcome.out.find('\n', begin)) != std::string::npos;
             begin = end + 1) {
            listed.push_back(outcome.out.substr(begin, end - begin));
        }
        // Must be an ASSERT: the loop below indexes endings with the position in listed and would
        // run past its end if the sizes differed.
        ASSERT_EQ(listed.size(), one.endings.size()) << outcome.out;
        for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_THAT(listed[i], ::testing::EndsWith(one.endings[i]));
        const auto is_observation_file = [](const auto& entry) { return entry.path().extension() == ".OBS"; };
        EXPECT_EQ(std::ranges::count_if(std::filesystem::directory_iterator("d"), is_observation_file),
                  one.status == 0 ? 1 : 0);
    }
}

TEST_F(QuorrelTest, CtrlCLeavesNothingBehind) {
    // The kill test shows that death by a signal is reported as a negative number. A positive 130,
    // which is 128 + 2, therefore means that the program caught SIGINT, cleaned up and exited by
    // itself.
    EXPECT_EQ(interrupt_conversion(SIGINT).status, 130);
    EXPECT_THAT(folder.names(), ElementsAre("in.99o"));
}

// SIGKILL cannot be caught, so the temporary file may stay behind; what must hold is that the old
// output is untouched. The next run, on a short input that replaces the huge one, has to succeed
// and leave no temporary file.
TEST_F(QuorrelTest, AKilledRunHarmsNothingAndTheNextOneTidiesUp) {
    folder.write("in.OBS", "old");
    EXPECT_EQ(interrupt_conversion(SIGKILL).status, -SIGKILL);
    EXPECT_EQ(support::read_file("in.OBS"), "old");

    EXPECT_EQ(quorrel({"decode", folder.write("in.99o", rinex)}).status, 0);
    EXPECT_THAT(folder.names(), ElementsAre("in.99o", "in.OBS"));
}

}  // namespace
