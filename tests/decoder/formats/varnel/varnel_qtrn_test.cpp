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

TEST_F(VarnelBridge, PassesOnTheConvertersFailureAndLeavesNothing) {
    decode(QtrnLayout::kShortBlocks, 3);
    EXPECT_THAT(host.messages, ElementsAre(testing::ContainsRegex("[Ee]phemeris")));
    EXPECT_THAT(folder.names(), ElementsAre("error.tmp", "roof.raw"));
}

}  // namespace
