// Recordings cut into pieces and joined in every order, each decoded by a process of its own as a user would: no
// ephemeris that an earlier file left can stand in for those of the recording.

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <optional>
#include <sstream>

#include <gmock/gmock.h>

#include "obs/calendar.h"
#include "support/encoders/saab.h"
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

/// Cuts `whole` into `count` pieces, each of as many of the records that begin at `starts` as can be.
Pieces cut_records(const std::string& whole, const std::vector<std::size_t>& starts, std::size_t count) {
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i < count; ++i) cuts.push_back(starts.at(starts.size() * i / count));
    return cut(whole, cuts);
}

/// Where each of the NovAtel range logs begins.
std::vector<std::size_t> novatel_ranges(const std::string& logs) {
    const std::string sync = "\xAA\x44\x11";
    std::vector<std::size_t> ranges;
    for (std::size_t at = logs.find(sync); at != std::string::npos; at = logs.find(sync, at + 1)) {
        if (logs.compare(at + 4, 4, std::string("\x20\0\0\0", 4)) == 0) ranges.push_back(at);
    }
    return ranges;
}

/// Where each Saab observation record begins: the raw-data packet (STX, status, type, length) of its first page.
std::vector<std::size_t> saab_records(const std::string& stream) {
    constexpr char kStx = 2;
    constexpr char kRawData = 0x57;
    std::vector<std::size_t> records;
    for (std::size_t at = 0; at + 5 < stream.size(); ++at) {
        const std::size_t length = static_cast<unsigned char>(stream[at + 3]);
        if (stream[at] != kStx || at + 6 + length > stream.size() || stream[at + 5 + length] != 3) continue;
        const bool is_first_page = stream[at + 2] == kRawData && stream[at + 4] == 0 && (stream[at + 5] >> 4) == 1;
        if (is_first_page) records.push_back(at);
        at += 5 + length;
    }
    return records;
}

/// Where each Trimble epoch record begins, in a chain of records that each begin with 't', their length, a sub-type
/// that is the high byte of the length in types 12 and 17, and their type.
std::vector<std::size_t> trimble_epochs(const std::string& dat) {
    std::vector<std::size_t> epochs;
    for (std::size_t at = 0; at + 4 <= dat.size() && dat[at] == 't';) {
        const int type = dat[at + 3];
        const std::size_t high = type == 12 || type == 17 ? static_cast<unsigned char>(dat[at + 2]) : 0;
        if (type == 17) epochs.push_back(at);
        at += static_cast<unsigned char>(dat[at + 1]) + 256 * high;
    }
    return epochs;
}

/// Where each epoch record of an Ashtech B file begins: 67 bytes, the satellite count last, and 97 bytes a satellite
/// in its mode of three blocks.
std::vector<std::size_t> ashtech_epochs(const std::string& b_file) {
    constexpr std::size_t kFileHeader = 90;
    constexpr std::size_t kEpochHeader = 67;
    constexpr std::size_t kSatellite = 4 + 3 * 31;
    std::vector<std::size_t> epochs;
    for (std::size_t at = kFileHeader; at + kEpochHeader <= b_file.size();) {
        epochs.push_back(at - kFileHeader);
        at += kEpochHeader + kSatellite * static_cast<unsigned char>(b_file[at + kEpochHeader - 1]);
    }
    return epochs;
}

/// Where each epoch line of a RINEX body begins, by its date.
std::vector<std::size_t> rinex_epochs(const std::string& body, const std::string& date) {
    std::vector<std::size_t> epochs;
    for (std::size_t at = body.find(date); at != std::string::npos; at = body.find("\n" + date, at)) {
        if (body[at] == '\n') ++at;
        epochs.push_back(at);
    }
    return epochs;
}

/// `count` times, `interval` apart from `first`.
std::vector<double> times_from(double first, double interval, int count) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) times.push_back(first + i * interval);
    return times;
}

/// What the pieces of a recording are decoded as.
struct Decoding {
    std::string name;  ///< of the joined file
    std::string type;
    std::string head = "";  ///< stays in front of the pieces
};

/// What every order of the pieces gives.
struct Truth {
    int week = 0;
    std::vector<double> times;  ///< seconds of `week`
    /// Nothing for a recording that gives no position, whose files keep the place that their format presets.
    std::optional<obs::Xyz> position;
};

class RecordingInPieces : public testing::Test {
protected:
    /// Decodes the pieces in every order and expects the times of all files, counted from the start of
    /// `truth.week`, to be `truth.times`, in files that each have a position near `truth.position`.
    void expect_every_epoch(const Decoding& decoding, const Pieces& pieces, const Truth& truth) const {
        std::vector<std::size_t> order(pieces.size());
        std::iota(order.begin(), order.end(), 0);
        do {
            SCOPED_TRACE(testing::PrintToString(order));
            std::string bytes = decoding.head;
            for (const std::size_t index : order) bytes += pieces[index];
            folder.write(decoding.name, bytes);
            const support::Outcome outcome =
                support::run({QUORREL_PATH, "decode", "--type", decoding.type, decoding.name});
            EXPECT_EQ(outcome.status, 0) << outcome.err;
            std::vector<double> times;
            std::istringstream produced(outcome.out);
            for (std::string path; std::getline(produced, path);) {
                if (path.ends_with(".OBS")) {
                    const support::ObsContent content = support::read_obs(path);
                    if (truth.position) {
                        EXPECT_LT(obs::distance(content.header.position, *truth.position), 100) << path;
                    }
                    const double weeks_on = (content.header.gps_week - truth.week) * obs::kSecondsPerWeek;
                    for (const double time : content.times()) times.push_back(weeks_on + time);
                }
                std::filesystem::remove(path);
            }
            std::sort(times.begin(), times.end());
            EXPECT_EQ(times, truth.times);
        } while (std::next_permutation(order.begin(), order.end()));
    }

    support::ScratchFolder folder;
};

/// Its ephemerides follow its first epoch, and no piece but the first has any.
TEST_F(RecordingInPieces, RealNovatelLogsKeepEveryEpochInEveryOrder) {
    SKIP_WITHOUT_REAL_DATA();
    const std::string logs = support::read_file(support::real_data("novatel/oem3_20090410.gps"));
    const std::vector<std::size_t> ranges = novatel_ranges(logs);
    ASSERT_EQ(ranges.size(), 8U);
    // Without the eighth, which is cut short: moved inside, it would take bytes of the piece behind it.
    const std::string recording = logs.substr(0, ranges[7]);
    const std::vector<std::size_t> whole_ranges(ranges.begin(), ranges.begin() + 7);
    const Truth truth{502, {487391.5, 487392, 487393, 487394, 487395, 487396, 487397}, {{-3869302, 3436576, 3717374}}};
    for (const std::size_t count : {2, 3}) {
        expect_every_epoch({"pieces.in", "novatel-binary"}, cut_records(recording, whole_ranges, count), truth);
    }
}

/// The simulated log gives most of its ephemerides before its first epoch, and a few later.
TEST_F(RecordingInPieces, MagnavoxLogKeepsEveryEpochInEveryOrder) {
    const support::Format& format = support::format_named("magnavox_mx4200");
    const support::Sky sky = format.sky({.interval = 10, .epochs = 120});
    const std::string log = support::read_file(format.write(sky, folder.path() + "/"));
    std::vector<double> times;
    for (int i = 0; i < 120; ++i) times.push_back(sky.time_of(i));
    const Truth truth{sky.scenario().week, times, sky.position()};
    for (const std::size_t count : {2, 3}) expect_every_epoch({"pieces.in", "mx4200"}, cut_lines(log, count), truth);
}

/// Each stream has ephemerides only in its first piece and its last; the header gives no position.
TEST_F(RecordingInPieces, RealSaabRawStreamsKeepEveryEpochInEveryOrder) {
    SKIP_WITHOUT_REAL_DATA();
    const struct {
        const char* name;
        Truth truth;
    } streams[] = {
        {"rt17c", {1800, times_from(31065, 15, 132), std::nullopt}},
        {"rt17e", {1800, times_from(35070, 15, 88), std::nullopt}},
    };
    for (const auto& [name, truth] : streams) {
        SCOPED_TRACE(name);
        const std::string stream =
            support::read_file(support::real_data("serial/" + std::string(name) + "_20140706.rt17"));
        const std::vector<std::size_t> records = saab_records(stream);
        ASSERT_EQ(records.size(), truth.times.size());
        for (const std::size_t count : {2, 3}) {
            expect_every_epoch({"first.raw", "saab", support::saab::raw_header()}, cut_records(stream, records, count),
                               truth);
        }
    }
}

TEST_F(RecordingInPieces, RealTrimbleFileKeepsEveryEpochInEveryOrder) {
    SKIP_WITHOUT_REAL_DATA();
    const std::string dat = support::read_file(support::real_data("trimble/88670042.dat"));
    const std::vector<std::size_t> epochs = trimble_epochs(dat);
    ASSERT_EQ(epochs.size(), 90U);
    const Truth truth{1460, times_from(516510, 10, 90), {{-1641901, -3664874, 4939970}}};
    for (const std::size_t count : {2, 3}) {
        expect_every_epoch({"pieces.dat", "trimble"}, cut_records(dat, epochs, count), truth);
    }
}

/// Its ephemerides are in a file of their own, and it changes its site on the way.
TEST_F(RecordingInPieces, RealAshtechFileKeepsEveryEpochInEveryOrder) {
    SKIP_WITHOUT_REAL_DATA();
    for (const char* companion : {"ashtech/e0005a94.076", "ashtech/s0005a94.076"}) {
        folder.copy_in(support::real_data(companion));
    }
    const std::string b_file = support::read_file(support::real_data("ashtech/b0005a94.076"));
    const std::string body = b_file.substr(90);
    const std::vector<std::size_t> epochs = ashtech_epochs(b_file);
    ASSERT_EQ(epochs.size(), 91U);
    const Truth truth{740, times_from(380520, 20, 91), {{3435445, 607783, 5321596}}};
    for (const std::size_t count : {2, 3}) {
        expect_every_epoch({"b0005a94.076", "ashtech", b_file.substr(0, 90)}, cut_records(body, epochs, count), truth);
    }
}

TEST_F(RecordingInPieces, RealRinexFileKeepsEveryEpochInEveryOrder) {
    SKIP_WITHOUT_REAL_DATA();
    const std::string text = support::read_file(support::real_data("rinex/bahr1620.04o"));
    const std::string end_of_header = "END OF HEADER\n";
    const std::size_t body_at = text.find(end_of_header) + end_of_header.size();
    const std::string body = text.substr(body_at);
    const std::vector<std::size_t> epochs = rinex_epochs(body, " 04  6 10 ");
    ASSERT_EQ(epochs.size(), 120U);
    const Truth truth{1274, times_from(4 * obs::kSecondsPerDay, 30, 120), {{3633909.1016, 4425275.5033, 2799861.2736}}};
    for (const std::size_t count : {2, 3}) {
        expect_every_epoch({"pieces.in", "rinex", text.substr(0, body_at)}, cut_records(body, epochs, count), truth);
    }
}

}  // namespace
