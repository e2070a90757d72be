/*
 * Starts the plugin's decode entry points on files in a scratch folder, with a fake host that
 * records outputs, messages, commands and polls. The run tests write their inputs, set what the
 * host offers and run a name pattern, then compare the return value with what was recorded and
 * what remains in the folder. Names such as error.tmp are relative, so the tests count on the
 * scratch folder being the working directory.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "support/encoders/saab.h"
#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/rinex_text.h"
#include "support/scratch_folder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace rinex = support::rinex;

class DecodeRunTest : public ::testing::Test {
protected:
    support::ScratchFolder folder;
    support::FakeHost host;
    const std::string good = rinex::header() + rinex::epochs(0, 100);
    // In RINEX the 21st character of the first line gives the file type; an N there marks
    // navigation data, so decoding this file fails.
    const std::string bad = good.substr(0, 20) + 'N' + good.substr(21);
};

TEST(Exports, OfferTheTypesOneToFifteen) {
    EXPECT_EQ(GetInterfaces(), 1);
    for (int type = 2; type <= 15; ++type) EXPECT_EQ(NextInterface(), type);
    // After 15 a 0 ends the list and the next call starts again at 1, so the position is kept
    // between calls.
    EXPECT_EQ(NextInterface(), 0);
    EXPECT_EQ(NextInterface(), 1);
}

TEST_F(DecodeRunTest, RunsTheLastFileFirstAndGoesOnAfterAFailure) {
    for (const char* name : {"d/a.99o", "d/C.99o", "d/skipped.INI", "d/taken.ini"}) folder.write(name, good);
    folder.write("d/b.99o", bad);
    folder.write("d/notes.txt", "no raw file");

    EXPECT_EQ(host.run("D\\*.*", DT_TRIMBLE), 0);
    EXPECT_THAT(host.produced, IsEmpty());
    EXPECT_EQ(host.run("D\\*.*"), 0);
    // Files run in descending order without regard to case: taken, C, b, a. By character code a
    // would come before C. skipped.INI holds good data too but yields nothing.
    EXPECT_THAT(host.produced, ElementsAre("d/taken.OBS", "d/C.OBS", "d/a.OBS"));
    EXPECT_THAT(host.messages, ElementsAre("Raw data incorrect version\n"));
    EXPECT_EQ(support::read_file("error.tmp"), "Problems decoding file d/b.99o : raw data incorrect version\n");
}

TEST_F(DecodeRunTest, TheLogAndTheMessageDoNotDependOnEachOther) {
    folder.write("b.99o", bad);
    // A directory of that name keeps the log from being opened, yet the message must still come.
    std::filesystem::create_directory("error.tmp");
    host.run("b.99o");
    EXPECT_EQ(host.messages.size(), 1U);

    std::filesystem::remove("error.tmp");
    host.data.size = sizeof(AddData) - 1;
    host.run("b.99o");
    EXPECT_THAT(host.messages, IsEmpty());
    EXPECT_THAT(folder.names(), ElementsAre("b.99o", "error.tmp"));
}

TEST_F(DecodeRunTest, AnAbortEndsTheRunWithoutATrace) {
    folder.write("a.99o", good);
    folder.write("b.99o", good);
    host.abort_at_poll = 3;
    EXPECT_EQ(host.run("*"), -1);
    EXPECT_EQ(host.polls, 3);
    EXPECT_THAT(folder.names(), ElementsAre("a.99o", "b.99o"));
}

TEST_F(DecodeRunTest, WithoutAProgressFunctionItSendsOneSafeCommandATenth) {
    folder.write("say \"%n\".99o", good);
    host.data.progress = nullptr;
    host.run("*.99o");
    ASSERT_EQ(host.commands.size(), 12U);
    EXPECT_EQ(host.commands.front(), "progress reset");
    // Double quotes in the name would end the command's quoted text, so they become single ones;
    // %n must pass through as plain characters.
    EXPECT_EQ(host.commands.back(), "progress \"RINEX -> OBS  say '%n' \" 1.0");
}

TEST_F(DecodeRunTest, NeedsNothingButAPatternHoweverLong) {
    const std::string deep = std::string(200, 'd') + '/' + std::string(200, 'e') + "/a long name for a file";
    EXPECT_EQ(procinit(nullptr), 0);
    EXPECT_EQ(decode(folder.write(deep + ".99o", good).c_str(), nullptr, 0, 8, DT_ANY, nullptr, nullptr), 0);
    EXPECT_THAT(folder.names(), ElementsAre(deep + ".99o", deep + ".OBS"));
}

TEST_F(DecodeRunTest, GivesASaabFileToTheRawDecoderOnlyWhenItBeginsARecording) {
    const support::Sky sky;
    std::vector<support::Signal> signals = sky.epoch(0).signals;
    signals.resize(7);
    // Records of both kinds, in a file that both decoders would take.
    const std::string records = support::saab::topo_observations(12, support::saab::topo_satellite(signals.front())) +
                                support::saab::raw_epoch(20, signals) + support::saab::raw_epoch(21, signals) +
                                support::saab::raw_ephemeris(sky.orbit(1, sky.end()));
    // Only the header's sequence number differs between the rows: 0 selects the raw decoder, which
    // returns epochs 20 and 21, and 1 the other, which returns 12.
    const struct {
        int sequence_number;
        const char* output;
        std::vector<double> times;
    } cases[] = {{0, "Ref_081A.OBS", {20, 21}}, {1, "TRIM041A.obs", {12}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence_number);
        const support::ScratchFolder directory;
        host.produced.clear();
        EXPECT_EQ(host.run(directory.write("12.5", support::saab::raw_header(c.sequence_number) + records)), 0);
        EXPECT_EQ(host.only(), directory.path(c.output));
        EXPECT_EQ(support::read_obs(host.only()).times(), c.times);
    }
}

}  // namespace
