// Real recordings with one byte changed: whatever the damage, what is written can be read.

#include <filesystem>
#include <random>

#include <gmock/gmock.h>

#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"

namespace {

struct Recording {
    const char* input;
    std::vector<const char*> companions = {};
    std::string header = "";  ///< put in front of the input
};

/// A bare serial stream of the Saab raw format needs the header of its recordings.
std::string saab_raw_header() {
    std::string header(64, '\0');
    header[0] = 64;
    header.replace(8, 7, "SaabRaw");
    return header;
}

class DamagedRealRecording : public testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_REAL_DATA(); }

    /// Decodes the damaged input and reads every ".obs" file that comes of it, which throws on a repeated satellite.
    void expect_readable(const std::string& name, const std::string& bytes) {
        folder.write(name, bytes);
        host.run(name);
        for (const std::string& path : host.produced_ending(".obs")) {
            EXPECT_NO_THROW(support::read_obs(path));
            std::filesystem::remove(path);
        }
        for (const std::string& path : host.produced) std::filesystem::remove(path);
    }

    support::ScratchFolder folder;
    support::FakeHost host;
};

TEST_F(DamagedRealRecording, NeverGivesAnEpochThatHoldsASatelliteTwice) {
    const Recording recordings[] = {
        {"rinex/delf0010.21o"},
        {"ashtech/b0005a94.076", {"ashtech/e0005a94.076", "ashtech/s0005a94.076"}},
        {"trimble/88670042.dat"},
        {"novatel/oem3_20090410.gps"},
        {"serial/rt17e_20140706.rt17", {}, saab_raw_header()},
    };
    constexpr int kDamages = 400;
    std::mt19937 random(1);
    for (const Recording& recording : recordings) {
        for (const char* companion : recording.companions) folder.copy_in(support::real_data(companion));
        const std::string intact = recording.header + support::read_file(support::real_data(recording.input));
        const std::string name = std::filesystem::path(recording.input).filename();
        std::uniform_int_distribution<std::size_t> offsets(recording.header.size(), intact.size() - 1);
        for (int i = 0; i < kDamages; ++i) {
            std::string damaged = intact;
            const std::size_t offset = offsets(random);
            damaged[offset] = static_cast<char>(damaged[offset] ^ (1 << (i % 8)));
            SCOPED_TRACE(testing::Message() << name << " with byte " << offset << " changed");
            expect_readable(name, damaged);
        }
    }
}

/// The satellite list of an epoch line is text, so one changed digit names a satellite twice.
TEST_F(DamagedRealRecording, KeepsTheFirstOfARepeatedRinexSatellite) {
    std::string text = support::read_file(support::real_data("rinex/delf0010.21o"));
    const std::size_t epoch = text.find("\n 21  1  1  0  0  0.0000000  0");
    ASSERT_NE(epoch, std::string::npos);
    const std::size_t list = epoch + 33;
    const std::string first = text.substr(list, 3);
    text.replace(list + 3, 3, first);

    folder.write("delf0010.21o", text);
    ASSERT_EQ(host.run("delf0010.21o"), 0);
    const support::ObsContent content = support::read_obs(host.only());
    const support::ObsContent intact = [&] {
        std::filesystem::remove(host.only());
        folder.copy_in(support::real_data("rinex/delf0010.21o"));
        host.run("delf0010.21o");
        return support::read_obs(host.only());
    }();
    ASSERT_EQ(content.epochs.size(), intact.epochs.size());
    const std::vector<obs::ObsSlot>& damaged_slots = content.epochs[0].slots;
    const std::vector<obs::ObsSlot>& intact_slots = intact.epochs[0].slots;
    ASSERT_EQ(damaged_slots.size() + 1, intact_slots.size());
    EXPECT_EQ(damaged_slots[0], intact_slots[0]);
    EXPECT_EQ(std::vector(damaged_slots.begin() + 1, damaged_slots.end()),
              std::vector(intact_slots.begin() + 2, intact_slots.end()));
}

}  // namespace
