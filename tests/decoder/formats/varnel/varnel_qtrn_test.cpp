#include "support/encoders/varnel_qtrn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"
#include "support/truth.h"

namespace {

using support::QtrnLayout;
using testing::ElementsAre;

class VarnelBridge : public testing::Test {
protected:
    void decode(QtrnLayout layout, int channels = 9) {
        const support::Sky sky = support::vbin_long_format().sky({.epochs = 20, .channels = channels});
        folder.write("roof.raw", qtrn_recording(sky, layout));
        host.run("roof.raw");
    }

    support::ScratchFolder folder;
    support::FakeHost host;
};

TEST_F(VarnelBridge, TellsTheFormatsApartAndNamesTheOutputs) {
    decode(QtrnLayout::kShortBlocks);
    EXPECT_EQ(support::read_obs(host.only()).header.receiver_type.view(), "VARNEL VBIN");
    EXPECT_THAT(host.progress_texts.front(), testing::MatchesRegex("VARNEL -> OBS  .*roof.raw"));
    EXPECT_EQ(host.progress_texts.back(), host.progress_texts.front());
    decode(QtrnLayout::kFixedColumn);
    EXPECT_EQ(support::read_obs(host.only()).header.receiver_type.view(), "VARNEL VVAR");
    EXPECT_THAT(folder.names(), testing::UnorderedElementsAre("roof.raw", "roof085A.OBS", "roof085A.98N",
                                                              "roof085B.OBS", "roof085B.98N"));
}

TEST_F(VarnelBridge, LeavesOutAStrayEpochAndTellsItsTime) {
    constexpr double kTenDays = 864000;
    const struct {
        QtrnLayout layout;
        int stray;
        double error;  ///< s
        const char* time;
    } cases[] = {
        {QtrnLayout::kShortBlocks, 0, kTenDays, "1998-04-05 12:00:00"},
        {QtrnLayout::kLongBlocks, 10, kTenDays, "1998-04-05 12:00:50"},
        {QtrnLayout::kCommaSeparated, 0, -kTenDays, "1998-03-16 12:00:00"},
        {QtrnLayout::kFixedColumn, 10, -kTenDays, "1998-03-16 12:00:50"},
        {QtrnLayout::kShortBlocks, 19, -kTenDays, "1998-03-16 12:01:35"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const support::Sky sky =
            support::vbin_long_format().sky({.epochs = 20, .stray = c.stray, .stray_error = c.error});
        folder.write("roof.raw", qtrn_recording(sky, c.layout));
        ASSERT_EQ(host.run("roof.raw"), 0) << testing::PrintToString(host.messages);
        EXPECT_THAT(host.warnings, ElementsAre(testing::EndsWith(std::string("a stray at ") + c.time)));
        const support::ObsContent content = support::read_obs(host.only());
        // The first epoch that is not the stray only starts the phases.
        EXPECT_EQ(content.epochs.size(), 18U);
        EXPECT_EQ(content.header.end, sky.end() - (c.stray == 19 ? 5 : 0));
        EXPECT_LT(obs::distance(content.header.position, sky.position()), 15);
    }
}

TEST_F(VarnelBridge, TellsTheEpochsThatNoPositionSolves) {
    const support::Sky sky = support::vbin_long_format().sky({.epochs = 20});
    // Three satellites solve no position.
    folder.write("roof.raw", qtrn_recording(sky, QtrnLayout::kLongBlocks, [](support::QtrnEpoch& epoch) {
                     if (epoch.index >= 5 && epoch.index < 8) epoch.channels.resize(3);
                     return "";
                 }));
    ASSERT_EQ(host.run("roof.raw"), 0) << testing::PrintToString(host.messages);
    EXPECT_THAT(host.warnings, ElementsAre("3 epochs left out: no position could be fixed from their codes"));
    EXPECT_EQ(support::read_obs(host.only()).epochs.size(), 16U);
}

// The same hour a day for ten days, where for the first 46 epochs after each pause three satellites have only an
// orbit of another day, which places them tens of kilometres off: nothing tells which of them is wrong, and the
// epochs keep the solution that all of them give.
TEST_F(VarnelBridge, KeepsTheEpochsWhoseSatellitesDisagreeAsAWhole) {
    constexpr int kStretch = 120;
    constexpr double kSiderealDay = 86160;
    const support::Scenario scenario{
        .interval = 30, .epochs = 10 * kStretch, .stretch = kStretch, .pause = kSiderealDay - kStretch * 30};
    for (const QtrnLayout layout : {QtrnLayout::kLongBlocks, QtrnLayout::kCommaSeparated}) {
        SCOPED_TRACE(static_cast<int>(layout));
        const support::Sky sky = support::vbin_long_format().sky(scenario);
        constexpr double kOff = 50e3;  // m
        folder.write("roof.raw", qtrn_recording(sky, layout, [](support::QtrnEpoch& epoch) {
                         if (epoch.index < kStretch || epoch.index % kStretch >= 46) return "";
                         for (std::size_t i = 0; i < 3; ++i) {
                             for (std::int64_t& code : epoch.channels[i].code)
                                 code += std::llround(kOff / 0.0299792458);
                         }
                         return "";
                     }));
        ASSERT_EQ(host.run("roof.raw"), 0) << testing::PrintToString(host.messages);
        EXPECT_THAT(host.warnings, testing::IsEmpty());
        EXPECT_EQ(support::read_obs(host.only()).epochs.size(), 10U * kStretch - 1);
    }
}

TEST_F(VarnelBridge, KeepsEachRecordingOfAJoinedFileInAFileOfItsOwn) {
    const std::string one_back = "1 run of epochs goes back in time, and begins a file of its own";
    const struct {
        support::Format format;
        QtrnLayout layout;
        std::vector<int> weeks;  ///< of the recordings, in the order of the file
        std::vector<std::string> names;
        std::string warning;
    } cases[] = {
        {support::vbin_short_format(), QtrnLayout::kShortBlocks, {952, 950}, {"roof099A", "roof085A"}, one_back},
        {support::vvar_comma_format(),
         QtrnLayout::kCommaSeparated,
         {954, 952, 950},
         {"roof113A", "roof099A", "roof085A"},
         "2 runs of epochs go back in time, and each begins a file of its own"},
        // The last one runs on beyond what the second one's header spans.
        {support::vbin_long_format(),
         QtrnLayout::kLongBlocks,
         {952, 950, 953},
         {"roof099A", "roof085A", "roof106A"},
         one_back},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format.name);
        std::vector<support::Sky> skies;
        std::string recordings;
        for (const int week : c.weeks) {
            skies.push_back(c.format.sky({.week = week}));
            recordings += qtrn_recording(skies.back(), c.layout);
        }
        const std::string raw = folder.write(c.format.name + "/roof.raw", recordings);
        ASSERT_EQ(host.run(raw), 0) << testing::PrintToString(host.messages);
        // The navigation file, with the ephemerides of all, goes with the last.
        std::vector<std::string> produced;
        for (const std::string& name : c.names) produced.push_back(folder.path(c.format.name + "/" + name + ".OBS"));
        produced.insert(produced.end() - 1, folder.path(c.format.name + "/" + c.names.back() + ".98N"));
        EXPECT_EQ(host.produced, produced);
        EXPECT_THAT(host.warnings, ElementsAre(c.warning));

        const std::vector<std::string> files = host.produced_ending(".obs");
        for (std::size_t i = 0; i < files.size() && i < skies.size(); ++i) {
            const support::Sky& sky = skies[i];
            const support::ObsContent content = support::read_obs(files[i]);
            EXPECT_EQ(content.header.gps_week, sky.scenario().week);
            // The first epoch of the file only starts the conversion.
            std::vector<double> times;
            for (int index = i == 0 ? 1 : 0; index < sky.scenario().epochs; ++index)
                times.push_back(sky.time_of(index));
            EXPECT_EQ(content.times(), times);
            EXPECT_EQ(std::pair(content.header.start, content.header.end), std::pair(times.front(), times.back()));
            EXPECT_LT(obs::distance(content.header.position, sky.position()), 15);
            support::TruthCheck truth(sky, c.format.fidelity);
            for (const obs::ObsRecord& epoch : content.epochs) {
                EXPECT_EQ(truth.fault_of(epoch, content.header.gps_week), "") << epoch.time;
            }
            // The phases there follow the epoch before in the input, in another file.
            for (const obs::ObsSlot& slot : content.epochs.front().slots) EXPECT_EQ(slot.flags[0], obs::kLossOfLock);
        }
    }
    EXPECT_THAT(folder.names(), testing::Each(testing::Not(testing::HasSubstr("TMP")))) << "temporary files left";
}

TEST_F(VarnelBridge, PassesOnTheConvertersFailureAndLeavesNothing) {
    decode(QtrnLayout::kShortBlocks, 3);
    EXPECT_THAT(host.messages, ElementsAre(testing::ContainsRegex("[Ee]phemeris")));
    EXPECT_THAT(folder.names(), ElementsAre("error.tmp", "roof.raw"));
}

}  // namespace
