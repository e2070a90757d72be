// Runs of epochs that go back in time, through the library's export.

#include "converter/passes/run_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "converter/zephran.h"
#include "platform/pending_file.h"
#include "support/encoders/varnel_qtrn.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"

namespace converter {
namespace {

using support::QtrnLayout;
using testing::ElementsAre;
using testing::ElementsAreArray;

/// Keeps what a conversion tells of the data that it leaves out.
class Warnings final : public HostServices, MessageSink {
public:
    std::vector<std::string> texts;

private:
    void* get_service(int id) override {
        return id == MessageSink::kServiceId ? static_cast<MessageSink*>(this) : nullptr;
    }
    void show_message(int /*kind*/, const char* text) override { texts.emplace_back(text); }
};

class RunsBack : public testing::Test {
protected:
    RunsBack() {
        support::adapt_to_qtrn(scenario);
        data.host = &warnings;
        std::vector<std::string> epochs;
        raw = support::qtrn_recording(support::Sky(scenario), layout, [&](support::QtrnEpoch& epoch) {
            // The first satellite loses lock twice, once in each half.
            epoch.channels[0].lock = {(epoch.index >= 8) + (epoch.index >= 30), 0};
            epochs.push_back(support::qtrn_epoch(layout, epoch));
            return "";
        });
        for (const std::string& epoch : epochs) starts.push_back(raw.find(epoch, starts.empty() ? 0 : starts.back()));
        starts.front() = 0;
        starts.push_back(raw.size());
    }

    /// The records from that of epoch `first` up to that of epoch `end`. Those of the first epoch include the records
    /// before it.
    std::string epochs(int first, int end) const { return raw.substr(starts[first], starts[end] - starts[first]); }

    /// Converts into a stream that can read what it wrote, as the decoder's does, or into one that cannot.
    support::ObsContent converted(const std::string& input, bool readable = true) {
        warnings.texts.clear();
        folder.write("raw", input);
        std::optional<platform::PendingFile> out = platform::PendingFile::create(folder.path("TMP@@OBS"));
        const platform::File write_only = platform::open_file("out.obs", platform::OpenMode::kWrite);
        const std::string path = readable ? out->path() : folder.path("out.obs");
        EXPECT_EQ(zephran().convert("raw", path.c_str(), "out.nav", readable ? out->stream() : write_only.get(),
                                    nullptr, CONVERT_FORMAT_VBIN, &header, &data, 0, nullptr),
                  DEC_OK);
        EXPECT_TRUE(out->close());
        EXPECT_THAT(folder.names(), ElementsAre("TMP@@OBS", "out.nav", "out.obs", "raw"));
        return support::read_obs(path);
    }

    std::vector<int> indexes(const support::ObsContent& content) const {
        std::vector<int> indexes;
        for (const obs::ObsRecord& epoch : content.epochs) {
            indexes.push_back(static_cast<int>(std::lround((epoch.time - scenario.start) / scenario.interval)));
        }
        return indexes;
    }

    /// The indexes of the epochs that flag a loss of lock on the first satellite.
    std::vector<int> slips(const support::ObsContent& content) const {
        std::vector<int> slipped;
        const std::vector<int> all = indexes(content);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (content.epochs[i].slots[0].flags[0] == obs::kLossOfLock) slipped.push_back(all[i]);
        }
        return slipped;
    }

    /// Every index but that of the first epoch read, which only begins the conversion.
    std::vector<int> all_but(int first_read) const {
        std::vector<int> all;
        for (int i = 0; i < scenario.epochs; ++i) {
            if (i != first_read) all.push_back(i);
        }
        return all;
    }

    support::ScratchFolder folder;
    support::Scenario scenario{.interval = 1, .epochs = 40};
    QtrnLayout layout = QtrnLayout::kLongBlocks;
    std::string raw;
    std::vector<std::size_t> starts;  ///< of each epoch's records, and the end
    obs::OBSERVATION_HEADER header = obs::empty_header();
    AddData data;
    Warnings warnings;
};

TEST_F(RunsBack, KeepEveryEpochInOneFileInTimeOrder) {
    // More runs back than files are kept open. Each pair but the first in the file begins with a loss of lock.
    std::string pairs_backwards = epochs(36, 40);
    for (int first = 34; first >= 0; first -= 2) pairs_backwards += epochs(first, first + 2);
    const struct {
        const char* name;
        std::string input;
        int first_read;
        std::vector<int> slips;
        std::vector<std::string> warnings;
    } cases[] = {
        {"intact", raw, 0, {1, 8, 30}, {}},
        // The later copy of the block repeats its times. Besides the receiver's own slips, a loss of lock is flagged
        // where the order of the file departs from that of the input, and behind the later copy of the slip at 30.
        {"block repeated early",
         epochs(0, 10) + epochs(30, 34) + epochs(10, 40),
         0,
         {1, 8, 10, 30, 34},
         {"4 epochs left out: their times repeat or go back, or lie far from the rest"}},
        {"halves swapped", epochs(20, 40) + epochs(0, 20), 20, {0, 8, 21, 30}, {}},
        {"pairs backwards",
         pairs_backwards,
         36,
         {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 37},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const support::ObsContent content = converted(c.input);
        EXPECT_THAT(indexes(content), ElementsAreArray(all_but(c.first_read)));
        EXPECT_THAT(slips(content), ElementsAreArray(c.slips));
        EXPECT_EQ(content.header.start, content.epochs.front().time);
        EXPECT_THAT(warnings.texts, ElementsAreArray(c.warnings));
    }
}

TEST_F(RunsBack, AreLeftOutOfAStreamThatCannotReadBack) {
    const support::ObsContent content = converted(epochs(0, 10) + epochs(30, 34) + epochs(10, 40), false);
    // The epochs from 10 to 29 go back, and the later copy of 30 to 33 repeats them.
    std::vector<int> expected = all_but(0);
    expected.erase(expected.begin() + 9, expected.begin() + 29);
    EXPECT_THAT(indexes(content), ElementsAreArray(expected));
    EXPECT_THAT(warnings.texts,
                ElementsAre("24 epochs left out: their times repeat or go back, or lie far from the rest"));
}

}  // namespace
}  // namespace converter
