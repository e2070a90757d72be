/*
 * Writes the three files of a job (observations, stations and orbits), converts them and checks
 * the observation file that comes out. The host is given only the .mes file and finds the other
 * two by their common name, so they have to be in the folder before it runs, even if they are
 * empty. Blocks are built from a simulated sky and joined in the order a test needs, with damaged,
 * foreign or truncated ones among them.
 */
#include "support/encoders/zeiss.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/packing.h"
#include "support/scratch_folder.h"

namespace {

using support::Packer;
using support::sync_block;
using support::zeiss::epoch_block;
using support::zeiss::navigation_block;
using support::zeiss::receiver_block;
using testing::ElementsAre;
using testing::IsEmpty;

class Zeiss : public testing::Test {
protected:
    /// The epochs from `first` up to, but without, `last`.
    std::string epochs(int first, int last) const {
        std::string bytes;
        for (int i = first; i < last; ++i) bytes += epoch_block(sky.epoch(i));
        return bytes;
    }

    /// The receiver's position, as it gives it behind the epoch of that index.
    std::string position_after(int index) const { return navigation_block(sky.epoch(index), sky.position()); }

    /// An occupation that begins a second before an epoch.
    std::string occupation(int index, std::string_view site, double height = 0, std::string_view text = "") const {
        // The second in front lets the epoch itself fall within the occupation. A start beyond the
        // end of the week moves into the next one: in the test across the week's end, index 5
        // begins at 604809 s and is written as week + 1 and 9 s.
        const double start = sky.time_of(index) - 1;
        const int weeks = static_cast<int>(start / support::kWeek);
        return support::zeiss::occupation_block(sky.scenario().week + weeks, start - weeks * support::kWeek, site,
                                                height, text);
    }

    support::ObsContent decode(std::string_view observations, std::string_view stations, std::string_view orbits = "") {
        folder.write("job17.stn", stations);
        folder.write("job17.orb", orbits);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns
        // nothing.
        EXPECT_EQ(host.run(folder.write("job17.mes", observations)), 0);
        return support::read_obs(host.only());
    }

    support::ScratchFolder folder;
    support::FakeHost host;
    support::Sky sky;
};

// Two spaces in front of the type are what makes it two frequencies instead of one. The type is
// cut to 19 characters, and the empty receiver block behind it must not wipe it out. The header's
// site comes from the file name, job17 giving job1, although an occupation names A.
TEST_F(Zeiss, ReceiverBlockFillsTheHeader) {
    for (const auto& [type, frequencies] : {std::pair{"Carl Zeiss RS12 GePoS", 1}, {"  Carl Zeiss RS12 GePoS", 2}}) {
        const auto header =
            decode(epochs(0, 4) + position_after(3), occupation(0, "A") + receiver_block(type) + receiver_block(""))
                .header;
        EXPECT_EQ(header.num_carrier, frequencies);
        EXPECT_EQ(header.receiver_type.view(), "Carl Zeiss RS12 GeP");
        EXPECT_EQ(header.receiver_version.view(), "V2.10 Nov");
        EXPECT_EQ(header.elev_cutoff, 10);
        EXPECT_EQ(header.long_point_number.view(), "job1");
    }
    EXPECT_EQ(decode(epochs(0, 4) + position_after(3), "").header.num_carrier, 2)
        << "without a description nothing is lost";
}

TEST_F(Zeiss, FlagsAndLockTimeDecideCarrierAndLossOfLock) {
    support::SkyEpoch twice = sky.epoch(3);
    // The first satellite appears twice in this block, so three signals have to give two
    // satellites.
    twice.signals = {twice.signals[0], twice.signals[1], twice.signals[0]};
    const std::string last = epochs(4, 5);
    // The flags 5 << 9 leave the first carrier out, and without a carrier there is no loss of lock
    // to mark. 3 << 9 keep the second carrier but mark it. A lock time of 0 marks the loss even
    // when all flags are good. The last block is cut one byte short of its fifth observation: 26
    // bytes, then 42 for each, which leaves four whole ones, two for each of two satellites.
    const support::ObsContent content = decode(
        epoch_block(sky.epoch(0), 5 << 9) + position_after(0) + epoch_block(sky.epoch(1), 3 << 9) +
            epoch_block(sky.epoch(2), support::kAllLocked, 0) + epoch_block(twice) + last.substr(0, 26 + 5 * 42 - 1),
        "");
    ASSERT_EQ(content.epochs.size(), 5U);
    const auto first_slot = [&](std::size_t index) { return content.epochs[index].slots.at(0); };
    EXPECT_EQ(first_slot(0).carrier[0], 0);
    EXPECT_EQ(first_slot(0).flags[0], 0);
    EXPECT_NE(first_slot(1).carrier[1], 0);
    EXPECT_EQ(first_slot(1).flags[1], 255);
    EXPECT_EQ(first_slot(2).flags[0], 255);
    EXPECT_EQ(content.epochs[3].num_sats(), 2) << "a satellite that a block names again is left out";
    EXPECT_EQ(content.epochs[4].num_sats(), 2) << "the whole observations of a file that ends in the block";
}

// Of the three navigation blocks the first is not marked as good and gives no N in the order. The
// second sets the header, and the third, although good and far away, does not replace it.
TEST_F(Zeiss, FirstGoodPositionBecomesTheHeaders) {
    const support::Vector3 other{4e6, 1e6, 4.8e6};
    const support::ObsContent content =
        decode(epochs(0, 4) + navigation_block(sky.epoch(1), other, 1) +
                   navigation_block(sky.epoch(2), sky.position()) + navigation_block(sky.epoch(3), other),
               "");
    ASSERT_EQ(content.order, "OOOONN");
    EXPECT_EQ(content.header.position, sky.position());
    EXPECT_EQ(content.positions[0].ref_time, sky.time_of(2));
    EXPECT_EQ(content.positions[0].hdop, 150);
    EXPECT_EQ(content.positions[0].vdop, 250);

    // A damaged block does not stand for the good ones behind it.
    const std::string damaged = navigation_block(sky.epoch(1), {1, 2, 3});
    EXPECT_EQ(decode(epochs(0, 4) + damaged + position_after(3), "").header.position, sky.position());
}

TEST_F(Zeiss, WithoutAWeekOrAGoodPositionNothingIsWritten) {
    const char* const no_position =
        "No position could be fixed: none of its navigation blocks gives a position that the receiver calls good\n";
    const std::pair<std::string, const char*> cases[] = {
        {epochs(0, 4), no_position},
        {epochs(0, 4) + navigation_block(sky.epoch(3), sky.position(), 1), no_position},
        {[] {
             const support::Sky unnamed({.week = 1024});  // the receiver writes ten bits of it: 0
             std::string bytes;
             for (int i = 0; i < 4; ++i) bytes += epoch_block(unnamed.epoch(i));
             return bytes + navigation_block(unnamed.epoch(3), unnamed.position());
         }(),
         "No GPS week: the recording cannot be dated: none of its epochs gives the week\n"},
    };
    for (const auto& [observations, message] : cases) {
        // Both companions must be there, even empty, or the run would stop with a different
        // message before it got to the week or the position.
        folder.write("job17.stn", "");
        folder.write("job17.orb", "");
        host.run(folder.write("job17.mes", observations));
        EXPECT_THAT(host.messages, ElementsAre(message));
        EXPECT_THAT(folder.names(), ElementsAre("error.tmp", "job17.mes", "job17.orb", "job17.stn"));
    }
}

TEST_F(Zeiss, OccupationsNameTheEpochsAcrossTheEndOfTheWeek) {
    sky = support::Sky({.week = 1100, .start = support::kWeek - 15});
    // The same epoch a week later, placed in front of the intact one. Eight epochs come out of
    // nine, so it is left out.
    support::SkyEpoch stray = sky.epoch(2);
    stray.week += 1;
    const support::ObsContent content =
        decode(epochs(0, 2) + epoch_block(stray) + epochs(2, 8) + position_after(7),
               occupation(0, "P001", 1.25, "CHURCH TOWER, WESTERN DOOR, STEP 123") +
                   sync_block(99, occupation(1, "NO")) + occupation(3, "????") + occupation(5, "P002", 2, "FENCE"));

    std::string sites;
    for (const obs::ObsRecord& epoch : content.epochs) sites += epoch.site.str() + ' ';
    EXPECT_EQ(sites, "???? P001 P001 P001 ???? ???? P002 P002 ");
    EXPECT_EQ(content.header.gps_week, 1100);
    EXPECT_EQ(content.header.hen[0], 1.25);
    ASSERT_EQ(content.order, "OEOOOOOEOON");
    // The description is split after 16 characters, even within a word, and what goes beyond 32 is
    // dropped.
    EXPECT_EQ(content.events[0].point_code.view(), "CHURCH TOWER, WE");
    EXPECT_EQ(content.events[0].point_info.view(), "STERN DOOR, STEP");
    EXPECT_THAT(content.events[1].point_number.str(), testing::StartsWith("P002"));
    EXPECT_EQ(content.events[1].ref_time, support::kWeek + 9);
    EXPECT_THAT(content.events[1].hen, ElementsAre(2, 0, 0));
}

// The week is wrong in the very first epoch, in either direction, so it may not be taken from
// there without the later epochs agreeing. The check on the times leaves open what becomes of
// epochs 0, 2 and 4.
TEST_F(Zeiss, DamagedWeekOfTheFirstEpochDatesNothing) {
    for (const int weeks : {-1, 1}) {
        support::SkyEpoch first = sky.epoch(0);
        first.week += weeks;
        const support::ObsContent content = decode(epoch_block(first) + epochs(1, 6) + position_after(5), "");
        EXPECT_EQ(content.header.gps_week, sky.scenario().week) << weeks;
        EXPECT_THAT(content.times(), testing::IsSupersetOf({sky.time_of(1), sky.time_of(3), sky.time_of(5)}));
    }
}

TEST_F(Zeiss, SequenceOfSitesSetsTheMode) {
    const std::vector<std::pair<std::string, obs::ObservationMode>> cases = {
        {"", obs::kKinematic},
        {occupation(1, "A"), obs::kStatic},
        {occupation(1, "A") + occupation(3, "B"), obs::kStopAndGo},
        {occupation(1, "A") + occupation(2, "????") + occupation(3, "A"), obs::kStopAndGo},
    };
    for (const auto& [stations, mode] : cases) {
        EXPECT_EQ(decode(epochs(0, 6) + position_after(5), stations).header.mode(), mode);
    }
}

// The station file's text comes out before that of the observations, whatever the order of the
// arguments. The %d has to appear unchanged, which shows that the text is not used as a format.
// Capturing has to begin before the run.
TEST_F(Zeiss, InformationTextsArePrinted) {
    const auto note = [](std::string_view text) { return sync_block(206, Packer().at(12).text(text, 100).bytes()); };
    const auto shown = [](const std::string& text) {
        return "The following information text was found in the source file:\n\t" + text + "\n(End of message)\n";
    };
    testing::internal::CaptureStdout();
    decode(epochs(0, 4) + position_after(3) + note("battery at 10%d"), note("tripod moved"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), shown("tripod moved") + shown("battery at 10%d"));
}

TEST_F(Zeiss, OrbitFileTellsGpsMinusUtc) {
    const std::string value = Packer().le<double>(12.7).zeros(32).bytes();
    // 12.7 has to give 12, so the fraction is cut off and not rounded. The second form of the
    // block keeps only the first 8 bytes of its head before the value, and must be read just as
    // well.
    const std::string with_length = sync_block(17, value);
    for (const std::string& block : {with_length, with_length.substr(0, 8) + value}) {
        const std::string orbits = sync_block(16, std::string(64, '\0')) + block;
        EXPECT_EQ(decode(epochs(0, 4) + position_after(3), "", orbits).header.gps_utc, 12);
        EXPECT_THAT(host.produced_ending("N"), IsEmpty());
    }
}

// With both companions missing, the orbit file is the one reported. Once that exists, even empty,
// the missing station file is reported instead, and neither run leaves an output behind.
TEST_F(Zeiss, BothCompanionsAreNeeded) {
    const std::string input = folder.write("job17.mes", epochs(0, 4));
    host.run(input);
    EXPECT_THAT(host.messages, ElementsAre(testing::HasSubstr("phemeris")));
    folder.write("job17.orb", "");
    host.run(input);
    EXPECT_THAT(host.messages, ElementsAre(testing::HasSubstr("open obs file")));
    EXPECT_THAT(folder.names(), ElementsAre("error.tmp", "job17.mes", "job17.orb"));
}

}  // namespace
