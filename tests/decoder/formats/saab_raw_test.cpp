/*
 * Builds receiver recordings as byte streams, runs the decoder on them through a fake host and
 * checks the observation, navigation and almanac files that come out. The fixture makes epochs and
 * one ephemeris packet; most tests string these together and pass them to `decode`, which puts a
 * file header in front, runs the host and reads the result back. Epochs carry seconds of the week
 * but no week number, so a stream needs an ephemeris before it can be dated. Expected times
 * therefore come straight from the seconds that went in.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/encoders/saab.h"
#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"
#include "support/truth.h"

namespace {

using namespace support::saab;
using support::Signal;
using testing::ElementsAre;
using testing::HasSubstr;

std::string joined(const std::vector<std::string>& parts) {
    std::string all;
    for (const std::string& part : parts) all += part;
    return all;
}

class SaabRaw : public testing::Test {
protected:
    /// Enough satellites for three pages, and for two epochs to make a file worth keeping.
    std::string epoch(double seconds) const { return raw_epoch(seconds, signals(7)); }

    /// Satellites 1 to `count`.
    std::vector<Signal> signals(int count) const {
        // All satellites are copies of `sample` and differ in their number alone, so any decoded
        // slot can be compared with `sample`, whichever satellite it holds.
        std::vector<Signal> all(count, sample);
        for (int i = 0; i < count; ++i) all[i].prn = i + 1;
        return all;
    }

    /// So many epochs from `start` on that the file is kept.
    std::string some_epochs(double start) const { return epoch(start) + epoch(start + 1); }

    // Writes over the same `first.raw` at each call, so a loop over cases starts from one fresh
    // input file. A failed run is noted by EXPECT_EQ but does not stop the test, and the reading
    // goes on.
    support::ObsContent decode(const std::string& stream, bool rover = false) {
        EXPECT_EQ(host.run(folder.write("first.raw", raw_header(0, "survey", rover) + stream)), 0);
        return support::read_obs(host.only());
    }

    support::ScratchFolder folder;
    support::FakeHost host;
    // Must stay above `sample` and `ephemeris_packet`: members are initialised in the order of
    // declaration, and both are computed from `sky`.
    support::Sky sky;
    Signal sample = sky.epoch(0).signals.front();
    /// What dates a recording, whose epochs name no week.
    std::string ephemeris_packet = raw_ephemeris(sky.orbit(5, sky.end()));
};

// By number the files read b, c, a: epoch 10 and the first 100 bytes of 11, then the rest of 11
// and epoch 12, then 13. The bytes of epoch 11 only fit together if an unfinished packet is
// carried over into the next file. File e names another recording and d repeats number 1, so their
// epochs 15 and 14 must not appear.
TEST_F(SaabRaw, JoinsTheFilesOfARecordingInTheOrderOfTheirNumbers) {
    const std::string cut = epoch(11);
    folder.write("a", raw_header(2) + epoch(13) + ephemeris_packet);
    folder.write("b", raw_header(0) + epoch(10) + cut.substr(0, 100));
    folder.write("e", raw_header(2, "other") + epoch(15));
    folder.write("c", raw_header(1, "surv") + cut.substr(100) + epoch(12));
    folder.write("d", raw_header(1) + epoch(14));

    host.run(folder.path("*"));
    EXPECT_THAT(host.produced, ElementsAre(folder.path("Ref_081A.98N"), folder.path("Ref_081A.OBS")));
    EXPECT_THAT(support::read_obs(host.only()).times(), ElementsAre(10, 11, 12, 13));
}

TEST_F(SaabRaw, DamageCostsItsOwnRecordOnly) {
    const std::vector<std::string> seven(7, raw_satellite(sample));
    const std::vector<std::string> pages = raw_pages(11, seven);
    // The cases below pick pages by index, up to `pages[2]`, so another count has to end the test
    // here.
    ASSERT_EQ(pages.size(), 3U);
    std::string wrong_checksum = epoch(11);
    // The last byte is the ETX that the next case cuts off; the checksum stands just before it.
    ++wrong_checksum[wrong_checksum.size() - 2];
    std::vector<Signal> impossible = signals(7);
    impossible[3].prn = 33;

    // Each case puts one bad record between epochs 10 and 12, and 10, 12 and 13 must survive. A
    // single bad satellite among seven costs the whole epoch. The step back to 9 is a lone epoch
    // and is dropped, whereas two epochs going back start a file of their own in a later test.
    const std::pair<const char*, std::string> cases[] = {
        {"checksum", wrong_checksum},
        {"no ETX", epoch(11).substr(0, epoch(11).size() - 1)},
        {"first page lost", pages[1] + pages[2]},
        {"last page lost", pages[0] + pages[1]},
        {"page of another reply", pages[0] + raw_pages(11, seven, {}, 9)[1] + pages[2]},
        {"length fits no layout", joined(raw_pages(11, {seven[0], seven[1] + "x"}))},
        {"satellite 33", raw_epoch(11, impossible)},
        {"time beyond the week", epoch(604801)},
        {"step back", epoch(9)},
    };
    for (const auto& [what, damaged] : cases) {
        EXPECT_THAT(decode(epoch(10) + damaged + epoch(12) + epoch(13) + ephemeris_packet).times(),
                    ElementsAre(10, 12, 13))
            << what;
    }
}

// Of 20 satellites 16 remain: the first has no L1, the second no L2, the fourth a code of 14999999
// and the fifth the number 135. Slot 0 is therefore satellite 3, slots 1 to 3 are satellites 6 to
// 8, and slot 15 is satellite 20.
TEST_F(SaabRaw, ReadsBothLayoutsAndKeepsOnlySatellitesWithBothBands) {
    std::vector<Signal> s = signals(20);
    s[3].code[0] = 14999999;
    s[4].prn = 135;
    // Against the plain 0x51, 0x41 lacks the bit for L1 phase, 0x53 adds a slip on L1 and 0x55 one
    // on L2. Satellites past the end of this table get 0x51.
    const int flags[] = {0x01, 0x50, 0x41, 0x51, 0x51, 0x53, 0x55};  // no L1, no L2, no L1 phase ... slips
    for (const bool concise : {false, true}) {
        for (const bool padded : {false, true}) {
            SCOPED_TRACE(testing::Message() << "concise " << concise << ", padded " << padded);
            const RawForm form{concise, true, padded};
            std::vector<std::string> blocks;
            for (std::size_t i = 0; i < s.size(); ++i) {
                // Satellite 8 has lock counter 3 where the others have 0. That counts as a slip on
                // L2 in the first epoch; the second epoch repeats the 3 and must show no slip.
                blocks.push_back(raw_satellite(s[i], form, i < std::size(flags) ? flags[i] : 0x51, i == 7 ? 3 : 0));
            }
            const auto content =
                decode(joined(raw_pages(10, blocks, form)) + joined(raw_pages(11, blocks, form)) + ephemeris_packet);

            const std::vector<obs::ObsSlot>& slots = content.epochs.at(0).slots;
            ASSERT_EQ(slots.size(), 16U);
            EXPECT_EQ(slots[0].satellite, 3);
            EXPECT_THAT(slots[0].carrier, ElementsAre(0, sample.carrier[1], 0, 0));
            EXPECT_THAT(slots[1].flags, ElementsAre(1, 0, 0, 0));
            EXPECT_THAT(slots[2].flags, ElementsAre(0, 1, 0, 0));
            EXPECT_THAT(slots[3].flags, ElementsAre(0, 1, 0, 0)) << "the lock counter changed";
            EXPECT_THAT(content.epochs.at(1).slots[3].flags, ElementsAre(0, 0, 0, 0));
            EXPECT_EQ(slots[15].code[0], sample.code[0]);
        }
    }
}

// The week is settled by which choice puts the ephemeris near the time it was heard. Stored week 6
// is 1030 less 1024. In the last case toe 0 lies 597618 seconds before the hearing if taken in
// week 1030, but 7182 seconds after it in week 1031, hence 10 October.
TEST_F(SaabRaw, DatesEpochsAndEphemeridesAcrossTheEndOfAWeek) {
    const struct {
        const char* what;
        double time;
        int stored_week;
        double toe;
        double heard_at;
        int week;
        const char* date;  // of the ephemeris; week 1030 begins on 3 October 1999
    } cases[] = {
        {"ten-bit week", 90000, 6, 93600, 0, 1030, "99 10  4  2"},
        {"some hours old at midweek", 301000, 1030, 295200, 0, 1030, "99 10  6 10"},
        {"of the week before", 100, 1029, 597600, 0, 1030, "99 10  2 22"},
        {"of the next week", 604000, 1031, 0, 0, 1030, "99 10 10  0"},
        {"of the next week, numbered as heard", 604000, 1030, 0, 597618, 1030, "99 10 10  0"},
    };
    for (const auto& c : cases) {
        support::Orbit orbit = sky.orbit(5, sky.end());
        orbit.week = c.stored_week;
        orbit.toc = orbit.toe = c.toe;
        const std::string ephemeris = raw_ephemeris(orbit, c.heard_at);
        // The ephemeris comes before and after the epochs in one stream and only after them in the
        // other, since the date must not depend on that order.
        for (const std::string& stream :
             {ephemeris + some_epochs(c.time) + ephemeris, some_epochs(c.time) + ephemeris + ephemeris}) {
            EXPECT_EQ(decode(stream).header.gps_week, c.week) << c.what;
            const std::string navigation = support::read_file(host.only("N"));
            const std::string start = std::string("\n 5 ") + c.date;
            // First and last match differ only if the entry is there at least twice, so both
            // copies must be written with this date. With no match the two results are equal and
            // the check fails.
            EXPECT_NE(navigation.find(start), navigation.rfind(start)) << c.what << '\n' << navigation;
        }
    }
}

TEST_F(SaabRaw, WeekIsWhatMostEphemeridesTellAndTheOthersAreLeftOut) {
    // Calls the host directly because `decode` expects success and an observation file, and here
    // there is neither.
    host.run(folder.write("first.raw", raw_header(0) + some_epochs(10)));
    EXPECT_THAT(host.messages, ElementsAre("No GPS week: the recording cannot be dated: the recording of first.raw "
                                           "holds no GPS ephemeris\n"));
    EXPECT_THAT(folder.names(), ElementsAre("error.tmp", "first.raw"));

    const std::string agreeing = ephemeris_packet + raw_ephemeris(sky.orbit(7, sky.end()));
    decode(some_epochs(10) + agreeing);
    const std::string navigation = support::read_file(host.only("N"));
    support::Orbit stray = sky.orbit(6, sky.end());
    // The stray weeks are 951, 949 and 1974. The last equals 950 in its lower ten bits, yet must
    // be left out too. Two satellites tell 950 against one stray, and the navigation file must
    // match the one made without it.
    for (const int weeks_off : {1, -1, 1024}) {
        stray.week = 950 + weeks_off;
        const std::string damaged = raw_ephemeris(stray);
        for (const std::string& stream : {damaged + some_epochs(10) + agreeing, some_epochs(10) + agreeing + damaged}) {
            EXPECT_EQ(decode(stream).header.gps_week, 950) << weeks_off;
            EXPECT_EQ(support::read_file(host.only("N")), navigation) << weeks_off;
        }
    }
}

/// The run that goes back ends the first file before any ephemeris has come.
TEST_F(SaabRaw, EphemeridesAfterARunBackDateTheFileBeforeIt) {
    EXPECT_EQ(host.run(folder.write("first.raw", raw_header(0) + some_epochs(20) + some_epochs(10) + ephemeris_packet)),
              0);
    const std::vector<std::string> files = host.produced_ending(".OBS");
    ASSERT_EQ(files.size(), 2U);
    for (const auto& [file, times] : {std::pair{files[0], std::vector<double>{20, 21}}, {files[1], {10, 11}}}) {
        const support::ObsContent content = support::read_obs(file);
        EXPECT_EQ(content.header.gps_week, 950) << file;
        EXPECT_EQ(content.times(), times) << file;
    }
    // Three header lines and eight for one ephemeris make 11. Writing it again for the second
    // observation file would give 19.
    EXPECT_EQ(std::ranges::count(support::read_file(host.only("N")), '\n'), 3 + 8)
        << "its header and the ephemeris, once";
}

TEST_F(SaabRaw, TakesPositionsAlmanacAndGpsUtcFromTheirPackets) {
    // The false start must not swallow the packet behind it, or the GPS-UTC value of 13 checked
    // below would be lost.
    const support::Scenario& place = sky.scenario();
    // The last packet is short, and stands behind what looks like the start of a long one.
    const std::string stream =
        some_epochs(10) + ephemeris_packet + raw_position_with_time(place, 11) + raw_position_with_time(place, 11) +
        raw_almanac(sky.orbit(5, sky.end()).almanac()) + raw_almanac(sky.orbit(6, sky.end()).almanac()) +
        raw_almanac(sky.orbit(7, sky.end()).almanac()) + "\x02\x28\x57\xF0" + packet(0x15, "1200000309913");

    const support::ObsContent station = decode(stream);
    EXPECT_THAT(host.gps_utc, ElementsAre(13));
    EXPECT_EQ(station.header.gps_utc, 13);
    EXPECT_EQ(station.header.ident, obs::kGpsUtcUsed);
    EXPECT_EQ(station.header.position[2], 0) << "a station does not take the position of the moment";
    // Two epochs and then one position: the second position packet is a copy with the same time
    // and adds no record. ASSERT guards the use of `positions[0]`.
    ASSERT_EQ(station.order, "OON");
    EXPECT_EQ(station.positions[0].ref_time, 11);
    EXPECT_EQ(station.positions[0].hdop, 115);
    EXPECT_EQ(station.positions[0].vdop, 230);
    EXPECT_THAT(support::read_file(host.only("A")), HasSubstr("       950       950       950\n"));

    // The same bytes under a rover's header: the file is named Rove instead of Ref, is marked
    // kinematic, and takes the first position into its header, where the station left 0.
    const support::ObsContent rover = decode(stream, true);
    EXPECT_EQ(host.only(), folder.path("Rove081A.OBS"));
    EXPECT_EQ(rover.header.mode(), obs::kKinematic);
    EXPECT_EQ(rover.header.position, rover.positions[0].xyz);
    EXPECT_EQ(rover.epochs[0].site.view(), "????");
}

TEST_F(SaabRaw, RealStreamsGiveAllTheirEpochs) {
    SKIP_WITHOUT_REAL_DATA();
    // The values are those that convbin finds for the first satellite.
    const struct {
        const char* name;
        std::size_t epochs;
        int satellite;
        std::array<double, 5> values;
    } streams[] = {
        {"rt17c", 132, 27, {22515250.384, 22515253.132, -10894550.198, -8098298.721, -2221.259}},
        {"rt17e", 88, 14, {21283151.731, 21283149.034, -9405430.266, -6662054.552, -1892.692}},
    };
    for (const auto& stream : streams) {
        SCOPED_TRACE(stream.name);
        const auto content =
            decode(support::read_file(support::real_data("serial/" + std::string(stream.name) + "_20140706.rt17")));
        EXPECT_EQ(content.header.gps_week, 1800);
        EXPECT_EQ(content.header.interval, 15);
        ASSERT_EQ(content.epochs.size(), stream.epochs);
        const obs::ObsSlot& slot = content.epochs[0].slots[0];
        EXPECT_EQ(slot.satellite, stream.satellite);
        EXPECT_THAT(
            (std::array<double, 5>{slot.code[0], slot.code[1], slot.carrier[0], slot.carrier[1], slot.doppler[0]}),
            testing::Pointwise(testing::DoubleNear(0.001), stream.values));

        // Taken before the second run, which turns the observation file into RINEX, so that it
        // names the navigation file of the first.
        const std::string navigation = host.only("N");
        host.run(host.only(), DT_OBS_TO_RINEX);
        const support::OutsideFix fix = support::solve_with_rnx2rtkp(host.only("O"), navigation);
        // Earth-centred coordinates in metres. The wide limit of 30 checks that both files work
        // together in an outside program, not how precise the fix is.
        EXPECT_LT(obs::distance(fix.position, {-2432082.4, -4759879.3, 3468672.2}), 30);
    }
}

}  // namespace
