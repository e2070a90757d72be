/*
 * Encodes recordings of Rogue receivers in their text, binary and old forms, decodes them through
 * the fake host and checks the obs files. RogueFile holds a simulated sky and the signals of its
 * first epoch, from which the bytes are built. The tests of the suite Rogue run once for the text
 * and once for the binary dialect, through the encoder functions both share; the tests on
 * RogueFile cover what only one form has. Sessions, positions and dropped records are judged by
 * the number of files, their times and the order of their records.
 */
#include "support/encoders/rogue.h"

#include <algorithm>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"

namespace {

using namespace support::rogue;
using support::ObsContent;
using testing::ElementsAre;
using testing::HasSubstr;
using Times = std::vector<double>;

// The GPS week of most recordings here. It is a week number, whereas support::kWeek is the length
// of a week in seconds.
constexpr int kWeek = 950;

class RogueFile : public testing::Test {
protected:
    // The input has the same name in each call, so the results of the call before are removed
    // first. Returns one entry for each obs file, and none if the input gave no file.
    std::vector<ObsContent> decode(const std::string& bytes, DEC_TYPE filter = DT_ROGUE) {
        for (const std::string& path : host.produced) std::filesystem::remove(path);
        host.run(folder.write("file.raw", bytes), filter);
        std::vector<ObsContent> files;
        for (const std::string& path : host.produced_ending(".obs")) files.push_back(support::read_obs(path));
        return files;
    }

    support::ScratchFolder folder;
    support::FakeHost host;
    support::Sky sky{{.channels = 8}};
    // Initialised from sky, and so has to be declared after it.
    std::vector<support::Signal> signals = sky.epoch(0).signals;
};

class Rogue : public RogueFile, public testing::WithParamInterface<const Dialect*> {
protected:
    const Dialect& dialect = *GetParam();

    /// The times count from the start of the week.
    std::string epochs_at(const Times& times, const Tracking& tracking = {}) const {
        std::string bytes;
        for (const double time : times) {
            // 704800 seconds, for example, are written as week 951 and second 100000. The signals
            // are the same at each time, so epochs can be compared slot by slot.
            const int weeks = static_cast<int>(time / support::kWeek);
            for (const support::Signal& signal : signals) {
                bytes += dialect.observation(kWeek + weeks, time - weeks * support::kWeek, signal, tracking);
            }
        }
        return bytes;
    }

    std::string start() const { return dialect.start + dialect.site("BASE 001", 1.5, sky.position()); }
};

// A jump in time may be a gap, a stray record or a new run, and the cases tell them apart. With a
// limit of 60 seconds the step from 40 to 340 splits the file, and a limit of 0 turns splitting
// off. A single 9000 between 40 and 70 is dropped, as are the second 70 and the late 20, but a run
// that goes back to 10 and on to 40 gets its own file.
TEST_P(Rogue, GapsSplitWithoutLosingAnEpoch) {
    struct Case {
        const char* what;
        int gap_limit;
        Times recorded;
        std::vector<Times> files;
    };
    // The dialects differ only where the limit of 20 seconds is shorter than the interval of 30:
    // the binary form splits there, the text form does not.
    const bool is_binary = &dialect == &binary();
    const Case cases[] = {
        {"gaps", 60, {10, 40, 340, 370, 900}, {{10, 40}, {340, 370}, {900}}},
        {"no limit", 0, {10, 40, 340}, {{10, 40, 340}}},
        {"limit below the interval",
         20,
         {10, 40},
         is_binary ? std::vector<Times>{{10}, {40}} : std::vector<Times>{{10, 40}}},
        {"stray and repeated times", 60, {10, 40, 9000, 70, 70, 20, 100}, {{10, 40, 70, 100}}},
        {"days across the end of the week", 60, {200000, 200030, 704800, 704830}, {{200000, 200030}, {704800, 704830}}},
        {"a run that goes back", 0, {300, 330, 360, 10, 40}, {{300, 330, 360}, {10, 40}}},
        {"a stray last time years on", 60, {10, 40, 70, 500 * support::kWeek}, {{10, 40, 70}}},
    };
    for (const Case& c : cases) {
        host.option = c.gap_limit;
        std::vector<Times> files;
        for (const ObsContent& file : decode(start() + epochs_at(c.recorded))) {
            files.push_back(file.times());
            // Times in a file count from the week of its header. A file headed by week 951 gets
            // 604800 seconds added, which brings all files back to the scale of the case.
            for (double& time : files.back()) time += (file.header.gps_week - kWeek) * support::kWeek;
            for (const obs::ObsRecord& epoch : file.epochs) EXPECT_EQ(epoch.slots.size(), signals.size()) << c.what;
        }
        EXPECT_EQ(files, c.files) << c.what;
    }
}

// The step from 40 to 900 seconds exceeds the limit of 60 and ends the first session. The site
// record of ROVER stands before the epoch at 900 and must apply to the second file alone, as must
// the changed carrier types, flags and strengths.
TEST_P(Rogue, EachSessionKeepsItsOwnSiteAndSignals) {
    host.option = 60;
    const support::Vector3 elsewhere = {4000000, 900000, 4800000};
    const Tracking strong_but_lost{.cross_correlated = true, .lock_lost = true, .signal = 3000};
    const std::vector<ObsContent> files =
        decode(start() + epochs_at({10, 40}) + dialect.site("ROVER", 2, elsewhere) + epochs_at({900}, strong_but_lost) +
               dialect.solution(kWeek, 900, elsewhere, 50) + epochs_at({930}));
    ASSERT_EQ(files.size(), 2U);
    EXPECT_EQ(files[0].order, "OO");
    // The solution at 900 follows the signals of that time in the input, yet its position stands
    // before their epoch in the file.
    EXPECT_EQ(files[1].order, "NOO");
    EXPECT_EQ(files[0].header.long_point_number.view(), "BASE_001");
    EXPECT_EQ(files[0].header.point_code.view(), "BASE 001");
    EXPECT_EQ(files[0].header.receiver_serial.view(), &dialect == &binary() ? "123" : " 84 45 48 49 50 51");
    EXPECT_EQ(files[0].header.hen[0], 1.5F);
    EXPECT_LT(obs::distance(files[0].header.position, sky.position()), 0.001);
    EXPECT_THAT(files[0].header.code_types, ElementsAre(obs::OBS_P1, obs::OBS_P2, 0, 0));
    EXPECT_THAT(files[0].epochs[1].site.str(), testing::StartsWith("BASE"));
    EXPECT_THAT(files[0].epochs[1].slots[0].snr, ElementsAre(45, 45, 0, 0));

    EXPECT_EQ(files[1].header.position, elsewhere);
    EXPECT_THAT(files[1].header.carrier_types, ElementsAre(obs::OBS_CA, obs::OBS_P1_P2, 0, 0));
    EXPECT_EQ(files[1].epochs[0].site.view(), &dialect == &binary() ? "ROVE" : "ROVER");
    EXPECT_THAT(files[1].epochs[0].slots[0].snr, ElementsAre(255, 255, 0, 0));
    EXPECT_THAT(files[1].epochs[0].slots[0].flags, ElementsAre(1, 1, 0, 0));
}

// The limit lies between the two deviations: 19 replaces the position of the site record, 20 does
// not. The solution at 40 seconds has a deviation of 1 but is the second of the file, so it
// changes the header in neither pass. Both solutions are still written as position records.
TEST_P(Rogue, OnlyAGoodFirstSolutionOfEachFileGivesThePosition) {
    const support::Vector3 solved = {4000000, 900000, 4800000};
    for (const double deviation : {20.0, 19.0}) {
        const ObsContent file = decode(start() + epochs_at({10}) + dialect.solution(kWeek, 10, solved, deviation) +
                                       epochs_at({40}) + dialect.solution(kWeek, 40, {5e6, 1e6, 3e6}, 1))
                                    .at(0);
        EXPECT_LT(obs::distance(file.header.position, deviation < 20 ? solved : sky.position()), 0.001);
        ASSERT_EQ(file.positions.size(), 2U);
        EXPECT_EQ(file.positions[1].ref_time, 40);
    }
}

// The first record is dated 700 weeks ahead and must not set the week of the file. At 70 seconds
// satellite 1 has a wrong time, satellite 3 is cut after 22 bytes and satellite 6 loses its last 6
// bytes at the end of the file; the slots at 0, 2, 4 and 5 remain.
TEST_P(Rogue, DamagedRecordsCostOnlyThemselves) {
    const auto record = [&](int week, double seconds, std::size_t satellite) {
        return dialect.observation(week, seconds, signals[satellite], {});
    };
    std::string bytes = start() + record(kWeek + 700, 10, 0) + epochs_at({10, 40});
    bytes += record(kWeek, 70, 0) + record(kWeek, 5000, 1) + record(kWeek, 70, 2);
    bytes += record(kWeek, 70, 3).substr(0, 22) + '\n' + record(kWeek, 70, 4) + record(kWeek, 70, 5);
    bytes += record(kWeek, 70, 6).substr(0, record(kWeek, 70, 6).size() - 6);

    const ObsContent file = decode(bytes).at(0);
    EXPECT_EQ(file.header.gps_week, kWeek);
    ASSERT_THAT(file.times(), ElementsAre(10, 40, 70));
    const std::vector<obs::ObsSlot>& intact = file.epochs[0].slots;
    EXPECT_THAT(file.epochs[2].slots, ElementsAre(intact[0], intact[2], intact[4], intact[5]));
}

// The same orbit stands before and after the epochs but gives one record: 3 header lines and 8
// lines of data. Its week is 1500 while the epochs lie in 950. Of the weeks equal to it modulo
// 1024, 476 is nearer to 950, so the week of the epochs cannot settle the era.
TEST_P(Rogue, EphemerisIsWrittenOnceAndInTheEraOfItsRecord) {
    const std::string ephemeris = dialect.ephemeris(support::broadcast_orbit(7, 1500, 388800));
    decode(start() + ephemeris + epochs_at({10, 40}) + ephemeris);
    const std::string navigation = support::read_file(host.only("N"));
    EXPECT_EQ(std::count(navigation.begin(), navigation.end(), '\n'), 3 + 8);
    EXPECT_THAT(navigation, HasSubstr("1.500000000000D+03"));
}

INSTANTIATE_TEST_SUITE_P(Dialects, Rogue, testing::Values(&text(), &binary()),
                         [](const auto& row) { return row.param->name; });

// The solution carries week 300, which becomes 1324 after one rollover of 1024. No site is given,
// so the point is named after the input file.
TEST_F(RogueFile, TextFlagWordsCommentsAndEndMark) {
    std::string bytes = text().start + text().solution(300, 1, sky.position(), 1);
    for (int second = 1; second <= 20; ++second) {
        bytes += "11\r\n300 " + std::to_string(second) + "\r\n1 5 65536 0\r\n90 2e7 0 2e7\r\n90 2e7 0 2e7\r\n";
        // The block at 3.5 seconds belongs to the comment; if it were read, there would be 21
        // epochs instead of 20.
        if (second == 3) bytes += "- a block in a comment\n" + text().observation(300, 3.5, signals[0], {});
        // The marks end a recording, and records of another, joined behind it, may begin right after them.
        if (second == 15) bytes += "\x1A\x1A";
    }
    const ObsContent file = decode(bytes).at(0);
    EXPECT_EQ(file.header.gps_week, 1324);
    EXPECT_EQ(file.header.long_point_number.view(), "file");
    ASSERT_EQ(file.epochs.size(), 20U);
    EXPECT_THAT(file.epochs[0].slots[0].flags, ElementsAre(255, 255, 0, 0));
}

// Epochs 10 to 99 carry no signals, and this pause makes two sessions. The last epoch keeps two
// satellites, too few for a fix by itself. No site record is given, so both positions have to be
// computed from the signals and orbits, to within 15 metres.
TEST_F(RogueFile, BinarySessionsGetAFixEachAndTheAlmanacItsWeek) {
    host.option = 60;
    std::string bytes = binary().start;
    // The epoch is taken by value, since its signals are cut down here before it is encoded.
    sky.for_each_epoch([&](support::SkyEpoch epoch) {
        if (epoch.index >= 10 && epoch.index < 100) epoch.signals.clear();
        if (epoch.index == 119) epoch.signals.resize(2);
        bytes += binary().epoch(epoch);
    });
    for (int prn = 1; prn <= 6; ++prn) bytes += binary_almanac(sky.orbit(prn, sky.end()).almanac());

    const std::vector<ObsContent> files = decode(bytes);
    ASSERT_EQ(files.size(), 2U);
    for (const ObsContent& file : files) EXPECT_LT(obs::distance(file.header.position, sky.position()), 15);
    EXPECT_THAT(support::read_file(host.only("98A")), HasSubstr("       950       950\n"));
}

// After a pause of two weeks the recording goes on in a second file, as one header spans little more than two weeks,
// and the orbits heard after the pause have come before the first file ends: each takes its fix from its own orbits.
TEST_F(RogueFile, BinaryHalvesTwoWeeksApartGetAFixEach) {
    // Fifteen days exceed two weeks by one day, so a single file cannot hold both halves.
    const support::Sky paused({.interval = 30, .stretch = 60, .pause = 15 * 86400});
    std::string bytes = binary().start;
    paused.for_each_epoch([&](const support::SkyEpoch& epoch) { bytes += binary().epoch(epoch); });

    const std::vector<ObsContent> files = decode(bytes);
    ASSERT_EQ(files.size(), 2U) << testing::PrintToString(host.messages);
    for (const ObsContent& file : files) EXPECT_LT(obs::distance(file.header.position, paused.position()), 15);
}

// The same height is given in centimetres and millimetres, and a third in metres, which a reader
// that looked only at the first letter of MM would confuse. The week 300 of the blocks again
// stands for 1324.
TEST_F(RogueFile, OldHeaderLinesAndHeightUnits) {
    std::string blocks;
    for (const double second : {10, 40}) {
        for (const support::Signal& signal : signals) blocks += old_observation(300, second, signal);
    }
    for (const auto& [text, height] : {std::pair{"152.4 CM ", 1.524F}, {"1524 MM", 1.524F}, {"152.4 M ", 152.4F}}) {
        const obs::OBSERVATION_HEADER header =
            decode(old_header(sky.position(), text) + blocks, DT_ROGUE_OLD).at(0).header;
        EXPECT_EQ(header.hen[0], height);
        EXPECT_EQ(header.receiver_type.view(), "SNR-8");
        EXPECT_EQ(header.receiver_version.view(), "5.60");
        EXPECT_EQ(header.point_code.view(), "PILLAR 7");
        EXPECT_EQ(header.gps_week, 1324);
    }
}

// The blocks after the first come 0.05 seconds later and still join its epoch, which keeps the
// time of the first. From 10.05 to 10.2 it is 0.15 seconds, more than a tenth, so a new epoch
// begins.
TEST_F(RogueFile, OldBlocksJoinWithinATenthOfASecondAndMustBeWhole) {
    std::string bytes = old_header(sky.position());
    for (const double second : {10.0, 10.2, 40.0}) {
        for (std::size_t i = 0; i < signals.size(); ++i) {
            std::string block = old_observation(kWeek, second + (i > 0 ? 0.05 : 0), signals[i]);
            // Block 2 lacks its last number but keeps its line end. Block 4 is cut before its last
            // 450 and loses the line end too, so block 5 follows on the same line and must still
            // be read. That costs two satellites in each epoch.
            if (i == 2) block = block.substr(0, block.rfind(' ')) + " \n";
            if (i == 4) block.resize(block.rfind("450"));
            bytes += block;
        }
    }
    const ObsContent file = decode(bytes, DT_ROGUE_OLD).at(0);
    EXPECT_THAT(file.times(), ElementsAre(10, 10.2, 40));
    EXPECT_FLOAT_EQ(file.header.interval, 0.2F);
    for (const obs::ObsRecord& epoch : file.epochs) EXPECT_EQ(epoch.slots.size(), signals.size() - 2);
}

}  // namespace
