/*
 * Tests how epochs pass through a sequencer into a file. EpochSequencer holds epochs back until
 * later ones show whether their times are plausible, then hands them to an ObsWriter or to a test
 * sink that notes the times. Where a test gives seconds of week, run_on turns them into continuous
 * time just before each write. A final flush releases what is still held, and only then can the
 * writer finish the header. Further tests cover the lookup of passed times, the choice of slots
 * and the track counts.
 */
#include <cmath>
#include <numeric>
#include <optional>

#include <gmock/gmock.h>

#include "obs/epoch_sequencer.h"
#include "obs/obs_writer.h"
#include "platform/file.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"

namespace obs {
namespace {

using ::testing::ElementsAre;
using Times = std::vector<double>;

class WriterTest : public ::testing::Test {
protected:
    /// `read_obs` throws unless the file is valid and every record is accepted.
    template <class Write>
    support::ObsContent written(Write write) {
        const platform::File file = platform::open_file("w.obs", platform::OpenMode::kWrite);
        ObsWriter writer(file.get());
        EpochSequencer sequencer(writer);
        write(sequencer);
        // Has to come before finish, or epochs still held by the sequencer would be missing from
        // the file.
        sequencer.flush();
        // A copy, so that the fixture's header stays as the test set it, whatever finish fills in.
        OBSERVATION_HEADER completed = header;
        EXPECT_TRUE(writer.finish(completed));
        // The handle is still open here, so finish must already have brought everything to disk.
        return support::read_obs("w.obs");
    }

    support::ObsContent written_at(const Times& times) {
        return written([&](EpochSequencer& out) {
            // The call to run_on belongs right before its write, because the answer depends on the
            // epochs that came earlier.
            for (const double time : times) out.write(support::sample_epoch(header, out.run_on(time), {1}));
        });
    }

    support::ScratchFolder folder;
    OBSERVATION_HEADER header = support::sample_header();
};

TEST_F(WriterTest, AWrongTimeCostsOnlyItsOwnEpoch) {
    // Later times decide which one is wrong: in 10, 11, 5000, 12, 13 the 5000 goes, but a
    // following 5001 confirms it and then 12 goes. Seconds of week are continued to the nearest
    // fitting week: after 500001, 7 becomes 604807, then 300000 becomes 904800, 600000 becomes
    // 1204800 and 9 becomes 1209609.
    const std::vector<std::pair<Times, Times>> cases{
        {{10, 11, 11, 12}, {10, 11, 12}},
        {{10, 11, 13, 12, 14}, {10, 11, 13, 14}},
        {{10, 11, 13, 12}, {10, 11, 13}},
        {{10, 11, 12, 10, 11, 12, 13}, {10, 11, 12, 13}},
        {{10, 11, 5000, 12, 13}, {10, 11, 12, 13}},
        {{10, 11, 500000, 12}, {10, 11, 12}},
        {{500000, 10, 11}, {10, 11}},
        {{10, 11, 5000, 12, 5001}, {10, 11, 5000, 5001}},
        {{10, NAN, 11, 1e300, 12, 13}, {10, 11, 12, 13}},
        {{604799, 0, 1}, {604799, 604800, 604801}},
        {{500000, 500001, 7, 500002, 500003}, {500000, 500001, 500002, 500003}},
        {{500000, 500001, 7, 8, 300000, 300001, 600000, 600001, 9, 10},
         {500000, 500001, 604807, 604808, 904800, 904801, 1204800, 1204801, 1209609, 1209610}},
    };
    for (const auto& [given, kept] : cases) {
        const support::ObsContent content = written_at(given);
        EXPECT_EQ(content.times(), kept) << ::testing::PrintToString(given);
        EXPECT_EQ(content.header.start, kept.front());
        EXPECT_EQ(content.header.end, kept.back());
    }
}

/// The files of a recording, as a sequencer in front of them would have them begun. The present file takes times
/// up to `reach`.
class RecordingFiles final : public RecordSink {
public:
    void write(const ObsRecord& epoch) override { files.back().push_back(epoch.time); }
    void write(const NavRecord& /*position*/) override {}
    void write(const EventRecord& /*event*/) override {}
    void begin_run_back(double /*time*/) override { files.emplace_back(); }
    bool can_take(double time) const override { return time <= reach; }

    // Starts with one empty file, because write appends to the last one and begin_run_back adds
    // only the files after it.
    std::vector<Times> files{{}};
    double reach = 1e6;
};

TEST_F(WriterTest, ARunThatGoesBackBeginsAFileAndOnlyRepeatedOrStrayTimesAreLeftOut) {
    // Times go in without run_on, so they may be negative or span weeks. In the second case 5 and
    // 6 confirm the step back to 4, so a file begins there; 7 and 8 were passed on before and are
    // left out, while 9 is new. A last 9e5 is within reach but has nothing to confirm it, whereas
    // 4e5 and 4e5 + 1 confirm each other.
    const struct {
        Times given;
        std::vector<Times> files;
        std::int64_t left_out;
    } cases[] = {
        // Halves in the wrong order, and a block written again out of place.
        {{7, 8, 9, 1, 2, 3}, {{7, 8, 9}, {1, 2, 3}}, 0},
        {{1, 2, 3, 7, 8, 4, 5, 6, 7, 8, 9}, {{1, 2, 3, 7, 8}, {4, 5, 6, 9}}, 2},
        // A single epoch that goes back is stray, and so is a far one that no other confirms.
        {{10, 11, 12, 5, 13}, {{10, 11, 12, 13}}, 1},
        {{10, 11, 12, 5}, {{10, 11, 12}}, 1},
        {{10, 11, 12, 10, 11, 12, 13}, {{10, 11, 12, 13}}, 3},
        {{10, 11, 5000, 12, 13}, {{10, 11, 12, 13}}, 1},
        {{10, 11, 12, 2e6}, {{10, 11, 12}}, 1},
        {{10, 11, 12, 9e5}, {{10, 11, 12}}, 1},
        // One more than a day from every other, first, in the middle or last, where others confirm each other; a
        // pause of days costs nothing, and where no epoch has a neighbour within a day none is a stray.
        {{-9e5, 10, 11, 12}, {{10, 11, 12}}, 1},
        {{10, 9e5, 11, 12}, {{10, 11, 12}}, 1},
        {{10, -9e5, 11, 12}, {{10, 11, 12}}, 1},
        {{10, 9e5}, {{10, 9e5}}, 0},
        {{10, 11, 9e5, 12, 13}, {{10, 11, 12, 13}}, 1},
        {{10, 11, 12, -9e5}, {{10, 11, 12}}, 1},
        {{10, 11, 4e5, 4e5 + 1}, {{10, 11, 4e5, 4e5 + 1}}, 0},
        {{2e6}, {{2e6}}, 0},
    };
    for (const auto& c : cases) {
        RecordingFiles files;
        EpochSequencer sequencer(files, EpochSequencer::Sink::kRecording);
        for (const double time : c.given) sequencer.write(support::sample_epoch(header, time, {1}));
        sequencer.flush();
        EXPECT_EQ(files.files, c.files) << ::testing::PrintToString(c.given);
        EXPECT_EQ(sequencer.left_out(), c.left_out) << ::testing::PrintToString(c.given);
        // Each file after the first comes from one run back, so the two counts must agree.
        EXPECT_EQ(sequencer.runs_back(), static_cast<std::int64_t>(c.files.size()) - 1);
    }
}

// A receiver that starts again logs epochs before the orbits that tell their week: those after a pause wait, and a
// move, or the week that the next epoch is given, counts from the pause on.
TEST_F(WriterTest, TheEpochsAfterAPauseWaitForTheWeekThatTheOrbitsTell) {
    constexpr double kWeek = 604800;
    enum class Told { kMove, kNextEpoch, kNothing };
    const struct {
        Told told;
        Times kept;
    } cases[] = {
        {Told::kMove, {10, 11, 12, kWeek + 13, kWeek + 14, kWeek + 15}},
        {Told::kNextEpoch, {10, 11, 12, kWeek + 13, kWeek + 14, kWeek + 15}},
        {Told::kNothing, {10, 11, 12, 13, 14, 15}},
    };
    for (const auto& c : cases) {
        RecordingFiles files;
        EpochSequencer sequencer(files, EpochSequencer::Sink::kRecording);
        for (const double time : {10, 11, 12})
            sequencer.write(support::sample_epoch(header, sequencer.run_on(time), {1}));
        sequencer.begin_pause();
        for (const double time : {13, 14}) sequencer.write(support::sample_epoch(header, sequencer.run_on(time), {1}));
        // Only 10 and 11 have gone through. The 12 was the newest epoch before the pause and is
        // still held, along with 13 and 14.
        EXPECT_EQ(files.files.front().size(), 2U) << "the epochs after the pause wait";
        double next = 15;
        // The move has to come before run_on, so that 15 continues from the moved epochs and
        // becomes 604815. Continued from an unmoved 14, it would stay 15.
        if (c.told == Told::kMove) sequencer.move_on(1);
        if (c.told == Told::kNextEpoch) next += kWeek;
        next = c.told == Told::kMove ? sequencer.run_on(next) : next;
        // The pause ends before the next epoch is written, because the waiting ones can take their
        // week from its time: 604815 puts 13 and 14 at 604813 and 604814. Without a time they stay
        // as they are.
        sequencer.end_pause(c.told == Told::kNothing ? std::nullopt : std::optional(next));
        sequencer.write(support::sample_epoch(header, next, {1}));
        sequencer.flush();
        EXPECT_EQ(files.files, std::vector<Times>{c.kept}) << static_cast<int>(c.told);
    }

    // They wait half an hour at most, and all of them come through in their order.
    RecordingFiles files;
    EpochSequencer sequencer(files, EpochSequencer::Sink::kRecording);
    sequencer.write(support::sample_epoch(header, 0, {1}));
    sequencer.begin_pause();
    Times all{0};
    // These epochs span 2400 s, more than the 1800 s they may wait, and end_pause is never called.
    // Some must therefore go through before the flush.
    for (double time = 3600; time <= 3600 + 2400; time += 30) {
        sequencer.write(support::sample_epoch(header, time, {1}));
        all.push_back(time);
    }
    EXPECT_GT(files.files.front().size(), 1U);
    sequencer.flush();
    EXPECT_EQ(files.files, std::vector<Times>{all});
}

TEST_F(WriterTest, SecondsOfWeekAreContinuedFromTheEpochBeforeOrWhereOnlyADatingTimeLies) {
    constexpr double kWeek = 604800;
    // Without a date the nearest week wins: from 500030, 327200 lies 172830 s back but 431970 s
    // ahead in the next week, so it goes back and begins a file. A dating time of 604800 + 327000
    // is close to the later reading and decides for it. A first epoch at 603000 is 597400 s from
    // the date 5600, but only 7400 s from it when put in the week before.
    const struct {
        const char* what;
        Times dating;
        Times seconds;
        std::vector<Times> files;
    } cases[] = {
        {"across the end of the week", {}, {604700, 604790, 10, 100}, {{604700, 604790, 604810, 604900}}},
        {"a pause of 5 days with nothing to date it",
         {},
         {500000, 500030, 327200, 327230},
         {{500000, 500030}, {327200, 327230}}},
        {"the same, dated after the pause",
         {kWeek + 327000},
         {500000, 500030, 327200, 327230},
         {{500000, 500030, kWeek + 327200, kWeek + 327230}}},
        {"the first epoch nearer the ephemerides of the week before",
         {5600},
         {603000, 603030, 100},
         {{603000 - kWeek, 603030 - kWeek, 100}}},
        {"ten days, a day at a time, dated on the last: each follows the one before",
         {9 * 86400 + 3600},
         {0, 86400, 172800, 259200, 345600, 432000, 518400, 0, 86400, 172800},
         {{0, 86400, 172800, 259200, 345600, 432000, 518400, kWeek, kWeek + 86400, kWeek + 172800}}},
        {"dated in both weeks: the nearest", {5600, kWeek + 5600}, {6000, 6030}, {{6000, 6030}}},
    };
    for (const auto& c : cases) {
        RecordingFiles files;
        EpochSequencer sequencer(files, EpochSequencer::Sink::kRecording);
        // Dates are given first, because run_on returns its choice at once and a later date could
        // not change it. In the ten-day case the date is 176400 s from even the nearer reading of
        // the first 0, and that epoch stays at 0.
        for (const double time : c.dating) sequencer.date_by(time);
        for (const double time : c.seconds) sequencer.write(support::sample_epoch(header, sequencer.run_on(time), {1}));
        sequencer.flush();
        EXPECT_EQ(files.files, c.files) << c.what;
    }
}

TEST_F(WriterTest, RepeatedTimesAreFoundInLongRunsAndAmongUnevenOnes) {
    PassedTimes times;
    // The run ends at 1000 + 8639.9 = 9639.9, so 9640 is just past it. Multiples of 0.1 are
    // rounded, so the lookup has to allow for tiny differences.
    for (int i = 0; i < 86400; ++i) times.add(1000 + 0.1 * i);
    for (const double time : {9700.0, 9700.7, 9702.0}) times.add(time);
    // Times added before this call still count as passed: both groups are looked up below.
    times.begin_file();
    for (const double time : {10.0, 10.5, 12.0, 12.25}) times.add(time);
    for (const double time : {1000.0, 1500.1, 9639.9, 9700.7, 9702.0, 10.5, 12.25, 12.0}) {
        EXPECT_TRUE(times.contains(time)) << time;
    }
    // 1500.15 lies midway between two entries, so the tolerance has to stay below 0.05 s.
    for (const double time : {999.9, 1500.15, 9640.0, 9701.0, 11.0, 12.5, 10.25}) {
        EXPECT_FALSE(times.contains(time)) << time;
    }
}

TEST_F(WriterTest, OtherRecordsKeepTheirPlacesAroundADroppedEpoch) {
    const support::ObsContent content = written([&](EpochSequencer& out) {
        for (const double time : {10, 9000, 11, 12}) {
            out.write(EventRecord());
            out.write(support::sample_epoch(header, time));
            out.write(NavRecord());
        }
    });
    // Only the epoch at 9000 is missing, which leaves EON, EN, EON, EON.
    EXPECT_EQ(content.order, "EONENEONEON");
}

TEST_F(WriterTest, TheFormatsIntervalStandsUnlessTheFileWouldBeRejected) {
    Times ten_hertz(1000);
    for (std::size_t i = 0; i < ten_hertz.size(); ++i) ten_hertz[i] = 100 + 0.1 * static_cast<double>(i);
    // Where the stated interval cannot stand, the smallest gap replaces it: 5, 65, 80 gives 15. A
    // single epoch has no gap and gives 1. A gap of 29.999 is close enough for a stated 30 to
    // stand.
    const struct {
        float stated;
        Times times;
        float interval;
    } cases[] = {{30, {0, 29.999, 90}, 30}, {1.2F, {5, 6, 7}, 1},    {kUnsetInterval, {5, 65, 80}, 15}, {0, {5}, 1},
                 {NAN, {5, 7}, 2},          {0.25F, ten_hertz, 0.1F}};
    for (const auto& c : cases) {
        header.interval = c.stated;
        EXPECT_FLOAT_EQ(written_at(c.times).header.interval, c.interval);
    }
}

TEST_F(WriterTest, MakesRoomForLargeEpochsAndLeavesOutWhatCannotBeRead) {
    std::vector<int> satellites(50);
    std::iota(satellites.begin(), satellites.end(), 0);
    header.hen[0] = NAN;
    const support::ObsContent content = written([&](EpochSequencer& out) {
        // None of these satellites is readable, so the epoch disappears whole and leaves time 10
        // free for the next one.
        out.write(support::sample_epoch(header, 10, {0, 65, 300}));
        ObsRecord epoch = support::sample_epoch(header, 10, satellites);
        epoch.slots[2].doppler[0] = INFINITY;
        out.write(epoch);
    });
    ASSERT_EQ(content.epochs.size(), 1U);
    // Satellite 0 is out of range and 2 has an infinite Doppler, which leaves 48 of the 50. The
    // first 42 are written, so slot 1 holds satellite 3.
    EXPECT_EQ(content.epochs[0].num_sats(), 42);
    EXPECT_EQ(content.epochs[0].slots[1].satellite, 3);
}

TEST_F(WriterTest, KeepsOnlyTheFirstSlotOfARepeatedSatellite) {
    const ObsRecord repeated = support::sample_epoch(header, 10, {5, 9, 5, 12, 9});
    std::vector<int> many(42);
    std::iota(many.begin(), many.end(), 1);
    // Gives 1, 2, 3, 2, 3, 4 and so on: 44 slots for 42 satellites.
    many.insert(many.begin() + 3, {2, 3});
    const support::ObsContent content = written([&](EpochSequencer& out) {
        out.write(repeated);
        out.write(support::sample_epoch(header, 11, many));
    });
    ASSERT_EQ(content.epochs.size(), 2U);
    EXPECT_THAT(content.epochs[0].slots, ElementsAre(repeated.slots[0], repeated.slots[1], repeated.slots[3]));
    // Satellite 5 is counted at index 4, once per epoch. If its repeated slot counted too, this
    // would be 3.
    EXPECT_EQ(content.header.tracks[4], 2);
    // A repeat takes no room: the 42nd satellite is still written.
    EXPECT_EQ(content.epochs[1].num_sats(), 42);
    EXPECT_EQ(content.epochs[1].slots.back().satellite, 42);
}

TEST_F(WriterTest, TracksStopAtTheirLimit) {
    Times times(66000);
    std::iota(times.begin(), times.end(), 0);
    // The count is 16 bits wide and has to stop at its maximum; wrapped round, 66000 would read
    // 464.
    EXPECT_EQ(written_at(times).header.tracks[0], 65535);
}

}  // namespace
}  // namespace obs
