#include "support/encoders/varnel_qtrn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"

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

TEST_F(VarnelBridge, PassesOnTheConvertersFailureAndLeavesNothing) {
    decode(QtrnLayout::kShortBlocks, 3);
    EXPECT_THAT(host.messages, ElementsAre(testing::ContainsRegex("[Ee]phemeris")));
    EXPECT_THAT(folder.names(), ElementsAre("error.tmp", "roof.raw"));
}

}  // namespace
