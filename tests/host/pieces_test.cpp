// Recordings cut into pieces and joined in every order, each decoded by a process of its own as a user would: no
// ephemeris that an earlier file left can stand in for those of the recording.

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <sstream>

#include <gmock/gmock.h>

#include "support/formats.h"
#include "support/obs_content.h"
#include "support/process.h"
#include "support/scratch_folder.h"

namespace {

using Pieces = std::vector<std::string>;

/// The bytes of `whole` from each cut to the next.
Pieces cut(const std::string& whole, const std::vector<std::size_t>& cuts) {
    Pieces pieces;
    std::size_t from = 0;
    for (const std::size_t to : cuts) {
        pieces.push_back(whole.substr(from, to - from));
        from = to;
    }
    pieces.push_back(whole.substr(from));
    return pieces;
}

/// Cuts a text into `count` pieces at the line ends nearest to equal shares.
Pieces cut_lines(const std::string& text, std::size_t count) {
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i < count; ++i) cuts.push_back(text.find('\n', text.size() * i / count) + 1);
    return cut(text, cuts);
}

class RecordingInPieces : public testing::Test {
protected:
    /// Decodes the pieces in every order and expects the times of all files to be `every_time`, in files that each
    /// have a week and a position near `position`.
    void expect_every_epoch(const Pieces& pieces, const std::string& type, const std::vector<double>& every_time,
                            const obs::Xyz& position) const {
        std::vector<std::size_t> order(pieces.size());
        std::iota(order.begin(), order.end(), 0);
        do {
            SCOPED_TRACE(testing::PrintToString(order));
            std::string bytes;
            for (const std::size_t index : order) bytes += pieces[index];
            folder.write("pieces.in", bytes);
            const support::Outcome outcome = support::run({QUORREL_PATH, "decode", "--type", type, "pieces.in"});
            EXPECT_EQ(outcome.status, 0) << outcome.err;
            std::vector<double> times;
            std::istringstream produced(outcome.out);
            for (std::string path; std::getline(produced, path);) {
                if (path.ends_with(".OBS")) {
                    const support::ObsContent content = support::read_obs(path);
                    EXPECT_LT(obs::distance(content.header.position, position), 100) << path;
                    const std::vector<double> file_times = content.times();
                    times.insert(times.end(), file_times.begin(), file_times.end());
                }
                std::filesystem::remove(path);
            }
            std::sort(times.begin(), times.end());
            EXPECT_EQ(times, every_time);
        } while (std::next_permutation(order.begin(), order.end()));
    }

    support::ScratchFolder folder;
};

/// Its ephemerides follow its first epoch, and no piece but the first has any.
TEST_F(RecordingInPieces, RealNovatelLogsKeepEveryEpochInEveryOrder) {
    SKIP_WITHOUT_REAL_DATA();
    const std::string logs = support::read_file(support::real_data("novatel/oem3_20090410.gps"));
    const std::string sync = "\xAA\x44\x11";
    std::vector<std::size_t> ranges;  // where each range log begins
    for (std::size_t at = logs.find(sync); at != std::string::npos; at = logs.find(sync, at + 1)) {
        if (logs.compare(at + 4, 4, std::string("\x20\0\0\0", 4)) == 0) ranges.push_back(at);
    }
    ASSERT_EQ(ranges.size(), 8U);
    // Without the eighth, which is cut short: moved inside, it would take bytes of the piece behind it.
    const std::string recording = logs.substr(0, ranges[7]);
    const std::vector<double> times = {487391.5, 487392, 487393, 487394, 487395, 487396, 487397};
    const obs::Xyz position = {-3869302, 3436576, 3717374};
    expect_every_epoch(cut(recording, {ranges[3]}), "novatel-binary", times, position);
    expect_every_epoch(cut(recording, {ranges[2], ranges[4]}), "novatel-binary", times, position);
}

/// The simulated log gives most of its ephemerides before its first epoch, and a few later.
TEST_F(RecordingInPieces, MagnavoxLogKeepsEveryEpochInEveryOrder) {
    const support::Format& format = support::format_named("magnavox_mx4200");
    const support::Sky sky = format.sky({.interval = 10, .epochs = 120});
    const std::string log = support::read_file(format.write(sky, folder.path() + "/"));
    std::vector<double> times;
    for (int i = 0; i < 120; ++i) times.push_back(sky.time_of(i));
    for (const std::size_t count : {2, 3}) expect_every_epoch(cut_lines(log, count), "mx4200", times, sky.position());
}

}  // namespace
