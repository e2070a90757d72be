/*
 * Builds NovAtel recordings in memory from a simulated sky, runs them through the decoder on a
 * fake host, and compares the files it produces with that sky. Bytes go from the message builders,
 * where needed behind a tagged header, into a scratch folder; decode then runs the host and reads
 * the observation file back. The folder, the host and the sky are shared within a test, so a file
 * written for one run is still there for the next, and a test that changes the sky must do so
 * before it builds its bytes. The tests on real recordings are skipped where those are absent.
 */
#include "support/encoders/novatel.h"

#include <algorithm>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/format.h"
#include "support/fake_host.h"
#include "support/formats.h"
#include "support/obs_content.h"
#include "support/packing.h"
#include "support/scratch_folder.h"

namespace {

using platform::format;
using support::kWeek;
using support::Packer;
using support::sync_block;
using support::novatel::epoch_message;
using support::novatel::range_line;
using support::novatel::Site;
using support::novatel::tagged_recording;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pointwise;

/// The body of a position or a mark at 50 degrees north, 8 east, 100 m high, with an undulation of 47 m.
std::string place_body(int week, double seconds) {
    // Four bytes of week, five doubles and 32 zero bytes make 76, the length of the all-zero
    // position body in PositionsCountFromTheFirstRangeLog.
    Packer out;
    out.le<std::int32_t>(week).le<double>(seconds).le<double>(50).le<double>(8).le<double>(100).le<double>(47);
    return out.zeros(32).bytes();
}

std::vector<std::string> sites_of(const support::ObsContent& content) {
    std::vector<std::string> sites;
    for (const obs::ObsRecord& epoch : content.epochs) sites.push_back(epoch.site.str());
    return sites;
}

// GoogleTest makes a new fixture for each test, so nothing carries over between tests, but runs
// inside one test share the folder, the host and the sky.
class Novatel : public testing::Test {
protected:
    /// The messages of the epochs from `first` up to, but without, `last`.
    std::string messages(int number, int first, int last) const {
        std::string bytes;
        for (int i = first; i < last; ++i) {
            // The number picks the encoding: kText gives text lines, while other numbers are
            // passed on as binary message numbers.
            bytes += number == kText ? range_line(sky.epoch(i)) : epoch_message(number, sky.epoch(i));
        }
        return bytes;
    }

    /// Puts the messages of a tagged recording behind its header, which gives their position.
    std::string recorded(int number, std::string messages) const {
        // The header is left out for range messages because they decode without it; they may still
        // stand behind one, as TaggedHeaderDescribesThePointAndTheObservables does with 32 and 11.
        return is_range_message(number) ? messages : tagged_recording(sky.scenario(), messages);
    }

    // Text counts as a range message here, so recorded() never puts a binary header before text
    // lines.
    static bool is_range_message(int number) { return number == kText || number == 11 || number == 32 || number == 33; }

    // Returns the host's status and leaves judging it to the caller, so tests that expect a
    // failure call this directly and not decode().
    int run(std::string_view bytes) { return host.run(folder.write("site.gps", bytes), DT_NOVATEL_BINARY); }

    /// With the sky's ephemerides beside the logs, as a receiver leaves them, so that the epochs give a fix.
    support::ObsContent decode(std::string_view bytes) {
        // The orbit file shares its stem with site.gps and stays in the folder after the call. A
        // test that needs missing or damaged orbits must therefore use run() and write its own.
        folder.write("site.orb", support::novatel::orbit_file(sky.orbits()));
        // An ASSERT cannot stand here, since it returns without a value and this function returns
        // one. After a failed run the reading below still takes place.
        EXPECT_EQ(run(bytes), 0);
        return support::read_obs(host.only());
    }

    // Turns epoch indices into times of the sky, so that an expected list names the epochs that
    // survive: {0, 1, 3} says that epoch 2 was dropped.
    std::vector<double> times(std::initializer_list<int> indices) const {
        std::vector<double> result;
        for (const int index : indices) result.push_back(sky.time_of(index));
        return result;
    }

    static constexpr int kText = 0;

    support::ScratchFolder folder;
    support::FakeHost host;
    // Messages, orbits and expected times all come from this sky. Assigning another one after the
    // bytes are built would compare them with the wrong truth.
    support::Sky sky;
};

TEST_F(Novatel, RealRecordingGivesItsEpochsOrbitsAndAlmanac) {
    SKIP_WITHOUT_REAL_DATA();
    ASSERT_EQ(host.run(folder.copy_in(support::real_data("novatel/oem3_20090410.gps")), DT_NOVATEL_BINARY), 0);
    const support::ObsContent content = support::read_obs(host.only());
    EXPECT_THAT(content.times(), ElementsAre(487391.5, 487392, 487393, 487394, 487395, 487396, 487397));
    EXPECT_EQ(content.header.gps_week, 502);
    EXPECT_LT(obs::distance(content.header.position, {-3869302, 3436576, 3717374}), 100);
    for (const obs::ObsRecord& epoch : content.epochs) EXPECT_EQ(epoch.num_sats(), 10);

    // As convbin reads them.
    const obs::ObsSlot& slot = content.epochs[1].slots[0];
    EXPECT_EQ(slot.satellite, 31);
    EXPECT_THAT(slot.code, Pointwise(DoubleNear(0.001), {24386736.720, 24386735.133, 0.0, 0.0}));
    EXPECT_THAT(slot.carrier, Pointwise(DoubleNear(0.001), {128153202.345, 99859659.151, 0.0, 0.0}));
    EXPECT_NEAR(slot.doppler[1], -2735.512, 0.001);
    EXPECT_THAT(slot.snr, ElementsAre(42, 37, 0, 0));
    const std::string navigation = support::read_file(host.only("N"));
    // Three header lines and 23 ephemerides of eight lines each, 187 lines in all.
    EXPECT_EQ(std::count(navigation.begin(), navigation.end(), '\n'), 3 + 23 * 8);
    EXPECT_THAT(navigation, HasSubstr("-6.528571248055D-06 4.358303151093D-03"));

    // The receiver's almanac logs hold the semi-major axis, and angles in radians.
    std::istringstream almanac(support::read_file(host.only("A")));
    std::vector<double> first_column;
    // The file has a row for each quantity and a column for each satellite. std::stod stops after
    // the first number, so this collects the first satellite's values, up to the blank line that
    // ends the block.
    for (std::string line; std::getline(almanac, line) && !line.empty();) first_column.push_back(std::stod(line));
    ASSERT_EQ(first_column.size(), 13U);
    // The file holds the square root of the axis: 5153.6 squared is about 26,560,000 m. A far
    // larger value would mean that the axis had been copied without taking the root.
    EXPECT_NEAR(first_column[3], 5153.6, 0.1);
    // An angle left in radians would show up here, because 54 degrees are only about 0.94 radians
    // and the difference would be far from zero.
    EXPECT_NEAR(first_column[8], 0, 0.1) << "inclination less 54 degrees";
}

TEST_F(Novatel, RealRecordingWithADamagedEphemerisStillFixesItsPosition) {
    SKIP_WITHOUT_REAL_DATA();
    std::string bytes = support::read_file(support::real_data("novatel/oem3_20090410.gps"));
    bytes[2171] = '\xB1';  // in the second subframe of satellite 13
    // The run has to succeed and land within 100 m of the point expected from the intact
    // recording, so one bad ephemeris may not pull the fix away.
    ASSERT_EQ(run(bytes), 0);
    EXPECT_LT(obs::distance(support::read_obs(host.only()).header.position, {-3869302, 3436576, 3717374}), 100);
}

TEST_F(Novatel, RealRecordingCutBeforeItsSecondRangeLogFails) {
    SKIP_WITHOUT_REAL_DATA();
    constexpr std::size_t kSecondRangeLog = 7226;
    // The status is not looked at; the message and the files left behind tell the outcome.
    run(support::read_file(support::real_data("novatel/oem3_20090410.gps")).substr(0, kSecondRangeLog));
    EXPECT_THAT(host.messages, ElementsAre(HasSubstr("no \".obs\" file")));
    EXPECT_THAT(host.produced_ending(".obs"), IsEmpty());
    EXPECT_THAT(host.produced_ending("N"), testing::SizeIs(1)) << "its ephemerides are kept";
}

TEST_F(Novatel, WithoutAPositionNothingIsWritten) {
    sky = support::Sky({.week = 960});  // that no ephemeris of an earlier file serves
    // Three satellites cannot give a fix, since an epoch has four unknowns: three coordinates and
    // the receiver clock. The second case therefore has ephemerides but still no position.
    const std::vector<support::Orbit> orbits = sky.orbits();
    const std::pair<std::string, const char*> cases[] = {
        {"", "it holds no position log and no ephemeris"},
        {support::novatel::orbit_file({orbits[0], orbits[1], orbits[2]}),
         "it holds no position log, and no epoch gave a fix from its ephemerides"},
    };
    // The order of the cases matters: the one without an orbit file must run first, because the
    // file that the other writes stays in the folder.
    for (const auto& [orbit_file, reason] : cases) {
        if (!orbit_file.empty()) folder.write("site.orb", orbit_file);
        run(messages(32, 0, 4));
        EXPECT_THAT(host.messages, ElementsAre(std::string("No position could be fixed: ") + reason + "\n"));
        EXPECT_THAT(host.produced, IsEmpty());
    }
}

TEST_F(Novatel, DescribesTheReceiverAndTheSpan) {
    const obs::OBSERVATION_HEADER header = decode(messages(11, 0, 5)).header;
    EXPECT_EQ(header.receiver_type.view(), "NovAtel GPSCard");
    EXPECT_EQ(header.receiver_version.view(), "7xx  9xx");
    EXPECT_EQ(header.orig_filename.view(), "site.gps");
    EXPECT_THAT(header.decode_pgm, ElementsAre('N', 'O', '1', '0'));
    EXPECT_EQ(header.num_code, 1);
    // Five epochs 5 s apart cover 20 s, so this is the length of the recording and not the spacing
    // of its epochs.
    EXPECT_EQ(header.param_interval, 20);
    EXPECT_THAT(host.progress_texts.at(0), testing::StartsWith("NOVATEL -> OBS  /"));
}

TEST_F(Novatel, TextRangesLoseOnlyWhatIsUnusable) {
    // Gives one observation of eleven fields with a leading comma, or twelve when extra is ",0".
    // The status E04 has bits 9, 10 and 11 set, the three that ChannelStatusDecidesCarrierAndFlag
    // varies.
    const auto observation = [](int satellite, const char* code, const char* signal, const char* extra = "") {
        return format(",%d,%s,0.1,-105000000.5,0.01,250.5,0,0,%s,12.5,E04%s", satellite, code, signal, extra);
    };
    // This epoch is brought to 13 observations, with copies of its first signal where it had
    // fewer, and has to be dropped.
    support::SkyEpoch crowded = sky.epoch(6);
    crowded.signals.resize(13, crowded.signals[0]);
    const support::ObsContent content =
        decode(messages(kText, 0, 5) + range_line(sky.epoch(5), "000001F7") + range_line(crowded) +
               "$RNGA,950,389000,4,000000F7" + observation(3, "2e7", "80000") + observation(4, "0", "100") +
               observation(5, "2e7", "37500") + observation(6, "2e7", "") + "*00\n" +  //
               "$RNGA,0,389001,2,000000F7" + observation(7, "2e7", "0", ",0") + observation(8, "2.1e7", "0", ",0"));

    // Epochs 5 and 6, at 388825 and 388830 s, are missing: one has another status word, the other
    // 13 observations. The line at 389001 s is kept although its week is 0 and it ends without
    // checksum or newline.
    ASSERT_THAT(content.times(), ElementsAre(388800, 388805, 388810, 388815, 388820, 389000, 389001));
    const obs::ObsRecord& epoch = content.epochs[5];
    EXPECT_EQ(epoch.site.view(), "    ");
    // Of satellites 3 to 6, number 4 goes for its zero code and number 6 for its empty signal
    // strength. The other two stay, and the line as a whole is not lost.
    ASSERT_EQ(epoch.num_sats(), 2);
    EXPECT_EQ(epoch.slots[0].snr[0], 255);
    EXPECT_EQ(epoch.slots[1].satellite, 5);
    EXPECT_EQ(epoch.slots[1].snr[0], 127);
    // Reading this line in steps of eleven fields would start the second observation one field
    // early and miss its code.
    EXPECT_EQ(content.epochs[6].slots.at(1).code[0], 2.1e7) << "twelve fields to an observation";
}

TEST_F(Novatel, TextLogWhoseFirstByteIsDamagedStaysText) {
    std::string bytes = support::read_file(support::format_named("novatel_ascii").write(sky, folder.path()));
    ASSERT_EQ(bytes.front(), '$');
    // Changes only the first byte and decodes the log again. A run without exactly one observation
    // file counts as no epochs.
    const auto epochs = [&](char first) {
        bytes.front() = first;
        host.run(folder.write("text.log", bytes), DT_NOVATEL_ASCII);
        const std::vector<std::string> produced = host.produced_ending(".obs");
        return produced.size() == 1 ? support::read_obs(produced.front()).epochs.size() : 0;
    };
    const std::size_t intact = epochs('$');
    // Without this check a decoder that read nothing at all would pass, as 0 would equal 0 below.
    ASSERT_GT(intact, 0U);
    // A4 is the dollar sign with its top bit set, and the percent sign differs from it in the
    // lowest bit alone.
    for (const char damaged : {'\xA4', '%', '\n', 'F'}) EXPECT_EQ(epochs(damaged), intact) << damaged;
}

TEST_F(Novatel, BinaryRangeNeedsOneOfItsTwoStatusBytes) {
    const auto with_status = [&](int index, const char* status) {
        // Overwrites two bytes at offset 28, which is 16 bytes into the body behind a 12-byte
        // block header.
        return messages(11, index, index + 1).replace(12 + 16, 2, status);
    };
    // Both altered epochs have F6 as their first status byte. Epoch 4 is kept on the strength of
    // its second byte, 40; epoch 3 has 41 there, so neither byte holds and it is dropped.
    EXPECT_EQ(decode(messages(11, 0, 3) + with_status(3, "\xF6\x41") + with_status(4, "\xF6\x40")).times(),
              times({0, 1, 2, 4}));
}

TEST_F(Novatel, ChannelStatusDecidesCarrierAndFlag) {
    constexpr unsigned kPhase = 1 << 9, kParity = 1 << 10, kCode = 1 << 11;
    // In messages 32 and 33 the carrier is lost when either the phase or the parity bit is
    // missing, and is kept but flagged 255 when only the code bit is. In message 65 both cases
    // keep the carrier, and the one without the phase bit is flagged.
    const struct {
        int number;
        unsigned tracking;
        bool has_carrier;
        int flag;
    } cases[] = {{32, kPhase | kCode, false, 0},  {32, kPhase | kParity, true, 255},
                 {33, kParity | kCode, false, 0}, {33, kPhase | kParity, true, 255},
                 {65, kPhase, true, 0},           {65, kParity | kCode, true, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << ", status " << c.tracking);
        // An ordinary epoch follows the altered one, because a recording with a single range log
        // may give no observation file, as the cut real recording shows.
        const auto content =
            decode(recorded(c.number, epoch_message(c.number, sky.epoch(0), c.tracking) + messages(c.number, 1, 2)));
        const obs::ObsSlot& slot = content.epochs.at(0).slots.at(0);
        EXPECT_EQ(slot.carrier[1] != 0, c.has_carrier);
        EXPECT_EQ(slot.flags[1], c.flag);
        EXPECT_EQ(slot.snr[1], static_cast<int>(sky.epoch(0).signals[0].snr[1]));
    }
}

TEST_F(Novatel, ImpossibleSatelliteCostsItsEpochButAGeostationaryOneDoesNot) {
    const auto with_satellite = [&](int index, int prn) {
        support::SkyEpoch epoch = sky.epoch(index);
        epoch.signals[2].prn = prn;
        return epoch_message(32, epoch);
    };
    // The two numbers are treated differently: 33 makes the whole of epoch 2 disappear, while 122,
    // in the range of geostationary satellites, is merely left out of epoch 3.
    const support::ObsContent content = decode(messages(32, 0, 2) + with_satellite(2, 33) + with_satellite(3, 122));
    ASSERT_EQ(content.times(), times({0, 1, 3}));
    // Index 2 is epoch 3 of the sky, since epoch 2 was dropped. It has one satellite fewer than
    // epoch 1 because number 122 replaced an ordinary one.
    EXPECT_EQ(content.epochs[2].num_sats(), content.epochs[1].num_sats() - 1);
}

TEST_F(Novatel, SecondFrequencyThatComesLateHasRoom) {
    // Message 11 alone gives one code type, as DescribesTheReceiverAndTheSpan expects. A single
    // later message 33 must bring P2 into the header and its value into the epoch.
    const support::ObsContent content = decode(messages(11, 0, 3) + messages(33, 3, 4));
    EXPECT_THAT(content.header.code_types, ElementsAre(obs::OBS_CA, obs::OBS_P2, 0, 0));
    EXPECT_NEAR(content.epochs.at(3).slots.at(0).code[1], sky.epoch(3).signals[0].code[1], 0.01);
}

TEST_F(Novatel, OtherMessagesAreSkippedWholeAndNoFurther) {
    // Epochs 50 and 51 serve as bait inside other messages. If the decoder searched the body of a
    // message it skips, their times would appear in the result.
    const std::string decoy = messages(32, 50, 52);
    // Replaces the length at offset 8 of a message with a false one, to see that the decoder finds
    // its way back to the next genuine message.
    const auto with_length = [](std::uint32_t length) {
        return Packer().raw(sync_block(54, "short")).at(8).le<std::uint32_t>(length).bytes();
    };
    const std::vector<std::string> others = {
        sync_block(54, decoy),   sync_block(21, Packer().at(12).le<std::int32_t>(60).text(decoy, 60 * 28).bytes()),
        with_length(0),          with_length(5000),
        with_length(0xFFFFFFFF), decoy.substr(0, 7),
        decoy.substr(0, 300),
    };
    std::string bytes = messages(32, 0, 1);
    int index = 1;
    // A genuine epoch follows each of the seven intruders. With the one before them that makes
    // epochs 0 to 7, and a missing time points to the intruder that swallowed it.
    for (const std::string& other : others) bytes += other + epoch_message(32, sky.epoch(index++));
    EXPECT_EQ(decode(bytes).times(), times({0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(Novatel, IntervalIsTheSpacingThatKeepsComingBack) {
    // The last epoch comes 0.125 s early, so one spacing is 0.875 s. Six spacings of 1 s outweigh
    // it, but five do not, and the interval is then 0.875.
    for (const auto& [steps, interval] : {std::pair{6, 1.0}, {5, 0.875}}) {
        sky = support::Sky({.interval = 1});
        support::SkyEpoch early = sky.epoch(steps + 1);
        early.seconds -= 0.125;
        EXPECT_EQ(decode(messages(11, 0, steps + 1) + epoch_message(11, early)).header.interval, interval);
    }
    sky = support::Sky({.interval = 0.1});
    // The tolerance is needed because 0.1 has no exact binary form, unlike 0.875 above.
    EXPECT_NEAR(decode(messages(11, 0, 40)).header.interval, 0.1, 1e-6);
}

TEST_F(Novatel, WeeksRunOnOverTheRolloverAndFractionsOfASecondStay) {
    for (const int week : {1023, 1100, 1423}) {
        // Epochs 0 and 1 fall in the last half second of the week and epoch 2 exactly on its end.
        // From week 1023 that step leads to 1024, where the ten-bit GPS week count returns to
        // zero.
        sky = support::Sky({.week = week, .start = kWeek - 0.5, .interval = 0.25});
        for (const int number : {kText, 11, 32, 33, 65, 10000, 10001, 25001}) {
            SCOPED_TRACE(testing::Message() << "week " << week << ", message " << number);
            const support::ObsContent content = decode(recorded(number, messages(number, 0, 5)));
            EXPECT_EQ(content.header.gps_week, week);
            EXPECT_EQ(content.times(), times({0, 1, 2, 3, 4}));
        }
    }
}

TEST_F(Novatel, DamagedWeekOfTheFirstEpochDatesNothing) {
    for (const int number : {kText, 32}) {
        for (const int weeks : {-1, 1}) {
            SCOPED_TRACE(testing::Message() << "message " << number << ", " << weeks << " week");
            support::SkyEpoch first = sky.epoch(0);
            first.week += weeks;
            const std::string damaged = number == kText ? range_line(first) : epoch_message(number, first);
            const support::ObsContent content = decode(damaged + messages(number, 1, 5));
            EXPECT_EQ(content.header.gps_week, sky.scenario().week);
            // The damaged epoch may be dropped or kept, but the four behind it must come out with
            // their right times.
            EXPECT_THAT(content.times(), testing::IsSupersetOf(times({1, 2, 3, 4})));
        }
    }
}

TEST_F(Novatel, PositionsCountFromTheFirstRangeLog) {
    // The first position comes before any range log and must not be written. Further down, the
    // clock log precedes the good position, which has to take over its 0.25.
    const std::string text = "$POSA,950,388799,1,2,3,4,61,1,1,1,0*00\n" + messages(kText, 0, 4) +
                             "$CLKA,950,388815,0.25,0,0*00\n$POSA,0,5,1,2,3,4,61,1,1,1,0*00\n"
                             "$POSA,950,388815,50,8,100,47,61,1,1,1,0*00\n$POSA,950,388816,0,0,0,0,61,1,1,1,1*00\n";
    const std::string binary = sync_block(1, place_body(950, 388799)) + messages(11, 0, 4) +
                               sync_block(2, Packer().at(12).le<double>(0.25).zeros(36).bytes()) +
                               sync_block(1, place_body(950, 388815)) + sync_block(1, std::string(76, '\0'));
    for (const std::string& bytes : {text, binary}) {
        const support::ObsContent content = decode(bytes);
        ASSERT_EQ(content.order, "OOOONN");
        EXPECT_EQ(content.positions[0].ref_time, 388815);
        EXPECT_EQ(content.positions[0].recv_clock_error, 0.25);
        // The height of 147 m is the 100 m of the log plus its undulation of 47 m.
        EXPECT_EQ(content.positions[0].xyz, obs::geodetic_to_xyz({50, 8, 147}));
        EXPECT_EQ(content.header.position, content.positions[0].xyz);
    }
}

TEST_F(Novatel, FixFarFromTheGroundIsNotTheLastOne) {
    // A receiver 2000 km below the ground: its ranges agree with one another, so they lead to a
    // fix, but one that cannot serve as the position.
    const support::SkyEpoch buried = support::Sky({.height_m = -2e6}).epoch(0);
    std::string bytes;
    for (const support::Orbit& orbit : sky.orbits()) bytes += sync_block(14, support::raw_ephemeris(orbit) + "..");
    const support::ObsContent content = decode(bytes + epoch_message(32, buried) + messages(32, 1, 3));
    // The header position must come from the later, ordinary epochs; the buried one would miss
    // this limit by about 2000 km.
    EXPECT_LT(obs::distance(content.header.position, sky.position()), 15);
}

TEST_F(Novatel, MarksAreNumberedOnFromFileToFile) {
    // The mark falls in the week after the epochs. Times count on from the first epoch's week, so
    // 0.125 s becomes 604800.125 s.
    const std::string bytes = messages(11, 0, 4) + sync_block(5, place_body(951, 0.125));
    const support::ObsContent first = decode(bytes);
    ASSERT_EQ(first.order, "OOOONE");
    // For a mark the height stays at 100 m and the undulation is not added, unlike for a position
    // log.
    EXPECT_EQ(first.positions[0].xyz, obs::geodetic_to_xyz({50, 8, 100}));
    EXPECT_EQ(first.events[0].event_type, obs::EVENT_EXTERN);
    EXPECT_EQ(first.events[0].ref_time, kWeek + 0.125);
    // Decoding the same bytes again must continue the numbering and not start it anew.
    EXPECT_EQ(decode(bytes).events.at(0).event_num, first.events[0].event_num + 1);
}

TEST_F(Novatel, AllFourAlmanacLogsGiveTheSameFile) {
    // Holds the same almanac in four forms: raw pages in binary and in hexadecimal text, then
    // single values in binary and in text.
    std::array<std::string, 4> logs;
    for (const int prn : {3, 17, 32}) {
        const support::Almanac a = sky.orbit(prn, sky.end()).almanac();
        const std::string page = support::whole_subframe(a.page());
        logs[0] += sync_block(15, Packer().at(8).raw(page).zeros(2).bytes());
        logs[1] += "$RALA,4,9," + support::hex(page) + "*00\r\n";

        Packer body;
        body.le<std::int32_t>(prn).le<double>(a.e).le<double>(a.toa).le<std::int32_t>(0);
        // Seventeen significant digits bring a double back unchanged, so rounding in the text
        // cannot make the files differ.
        logs[3] += format("$ALMA,%d,%.17g,%.0f,0", prn, a.e, a.toa);
        // The order of this list is the field order of both logs. They carry the root of the axis,
        // where the real recording carries the axis itself; the file must hold the root in either
        // case.
        for (const double term : {a.omega_dot, a.omega0, a.omega, a.m0, a.af0, a.af1, 1e-4, a.sqrt_a, a.inclination}) {
            body.le<double>(term);
            logs[3] += format(",%.17g", term);
        }
        logs[2] += sync_block(18, body.le<std::int32_t>(1).le<std::int32_t>(2).le<std::int32_t>(a.health).bytes());
        logs[3] += format(",1,2,%d*00\r\n", a.health);
    }
    std::vector<std::string> files;
    for (const std::string& bytes : logs) {
        run(bytes);
        files.push_back(support::read_file(host.only("A")));
    }
    EXPECT_THAT(files[0], testing::StartsWith("         3        17        32\n"));
    EXPECT_THAT(files, testing::Each(files[0]));
}

TEST_F(Novatel, TextEphemerisWithABrokenSubframeIsNotPublished) {
    std::string line = "$REPA,7";
    for (const int number : {1, 2, 3})
        line += ',' + support::hex(support::whole_subframe(sky.orbit(7, 0).subframe(number)));
    // The intact line runs first, to show that the same line does give a navigation file before it
    // is cut.
    run(line + "\n");
    EXPECT_EQ(host.produced_ending("N").size(), 1U);
    // Ten hexadecimal digits are five bytes, so the third subframe ends too early and the whole
    // ephemeris is withheld.
    run(line.substr(0, line.size() - 10) + "\n");
    EXPECT_THAT(host.produced, IsEmpty());
}

TEST_F(Novatel, DamagedOrbitFileCostsNoMoreThanAMissingOne) {
    const std::vector<support::Orbit> orbits = sky.orbits();
    const std::string good = support::novatel::orbit_file(orbits);
    // Records are 190 bytes long, so taking off all but the first from the end of the file leaves
    // the offset at which the second begins.
    const std::size_t second_record = good.size() - (orbits.size() - 1) * 190;
    const struct {
        const char* what;
        std::string bytes;
        std::size_t ephemerides;
    } cases[] = {
        {"a satellite above 37", Packer().raw(good).at(second_record).byte(38).bytes(), orbits.size() - 1},
        {"cut short", good.substr(0, good.size() - 1), orbits.size() - 1},
        {"of another kind", std::string(good).replace(good.find('\7'), 1, "\6"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The name is in capitals while the recording is site.gps, so the companion must be found
        // whatever its case.
        folder.write("SITE.ORB", c.bytes);
        // The tagged header supplies the position, which lets the run succeed even where no
        // ephemeris is usable.
        ASSERT_EQ(run(tagged_recording(sky.scenario(), messages(65, 0, 4))), 0);
        EXPECT_EQ(support::read_obs(host.only()).epochs.size(), 4U);
        const std::vector<std::string> navigation = host.produced_ending("N");
        const std::string text = navigation.empty() ? "" : support::read_file(navigation[0]);
        // A file with n ephemerides has 3 + 8n lines. With none there is no navigation file, and
        // the empty text counts as 0.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.ephemerides == 0 ? 0 : 3 + 8 * c.ephemerides);
    }
}

TEST_F(Novatel, TaggedHeaderDescribesThePointAndTheObservables) {
    const struct {
        int number;
        bool code_only;
        int codes;
        int carriers;
    } cases[] = {{10000, false, 1, 1}, {10001, true, 1, 0}, {65, true, 2, 0}, {32, true, 2, 2}, {11, true, 2, 2}};
    // The code_only mark takes the carriers away from message 65, but not from 32 and 11, which
    // still announce two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const auto header = decode(tagged_recording(sky.scenario(), messages(c.number, 0, 9), {}, c.code_only)).header;
        EXPECT_EQ(header.num_code, c.codes);
        EXPECT_EQ(header.num_carrier, c.carriers);
        EXPECT_EQ(header.num_doppler, c.carriers);
        EXPECT_EQ(header.point_code.view(), "BOUNDARY STONE");
        EXPECT_EQ(header.point_info.view(), "NORTH");
        EXPECT_THAT(header.hen, ElementsAre(1.5, 0, 0));
    }
}

TEST_F(Novatel, SitesAreAnnouncedAsTheEpochsReachThem) {
    // At 5 s spacing epoch 4 falls exactly on the end of the week, so the sites below lie on both
    // sides of it.
    sky = support::Sky({.start = kWeek - 20});
    const auto at = [&](int index) { return sky.time_of(index); };
    // This epoch is a week ahead between epochs 1 and 2. It must vanish without putting the later
    // epochs or sites out of order.
    support::SkyEpoch stray = sky.epoch(2);
    stray.week += 1;
    const std::string bytes = messages(65, 0, 2) + epoch_message(65, stray) + messages(65, 2, 10);
    // A site holds from its start up to, but without, its end: epoch 3 no longer belongs to
    // PILLAR01, while epoch 5 already belongs to the unnamed one. NEVER starts after the last
    // epoch and is not announced.
    std::vector<Site> sites = {{"PILLAR01", at(1) - 0.5, at(3)}, {"", at(5), at(7)}, {"NEVER", at(20), at(8)}};

    for (const char* direction : {"earliest first", "latest first"}) {
        SCOPED_TRACE(direction);
        const support::ObsContent content = decode(tagged_recording(sky.scenario(), bytes, sites));
        EXPECT_THAT(sites_of(content),
                    ElementsAre("????", "PILL", "PILL", "????", "????", "1", "1", "????", "????", "????"));
        ASSERT_EQ(content.order, "OENOOOOEOOOOO");
        EXPECT_THAT(content.events[0].point_number.str(), testing::StartsWith("PILLAR01"));
        EXPECT_EQ(content.events[0].ref_time, at(1) - 0.5);
        EXPECT_EQ(content.events[0].hen[0], 1.75);
        EXPECT_LT(obs::distance(content.positions[0].xyz, sky.position()), 0.001);
        EXPECT_EQ(content.events[1].ref_time, kWeek + 5);
        EXPECT_EQ(content.header.mode(), obs::kStopAndGo);
        // The second pass gets the sites in reverse and must give the same result, so their order
        // in the recording may not matter.
        std::reverse(sites.begin(), sites.end());
    }
}

TEST_F(Novatel, SiteChainSetsTheModeAndMayBeBroken) {
    const std::string one = tagged_recording(sky.scenario(), messages(65, 0, 4), {{"A", 0, 1}});
    // The only site record is the last 105 bytes of the recording.
    const std::size_t record = one.size() - 105;
    // Rewrites the link to the next site, 20 bytes into the record.
    const auto leading_to = [&](std::size_t offset) {
        return Packer().raw(one).at(record + 12 + 8).le<std::int32_t>(offset).bytes();
    };
    EXPECT_EQ(decode(one).header.mode(), obs::kStatic);
    EXPECT_EQ(decode(leading_to(record)).header.mode(), obs::kStatic) << "a chain that loops";
    // This link points just past the last byte, where no record can be read.
    EXPECT_EQ(decode(leading_to(one.size())).header.mode(), obs::kKinematic);
}

TEST_F(Novatel, CompressedEpochHasRoomForMoreThanTwelveSatellites) {
    support::SkyEpoch epoch = sky.epoch(0);
    epoch.signals.resize(16, epoch.signals[0]);
    int prn = 0;
    // The added signals are copies of the first, so they need numbers of their own to count as 16
    // different satellites.
    for (support::Signal& signal : epoch.signals) signal.prn = ++prn;
    const std::string message = epoch_message(65, epoch);
    // The message goes in twice with the same time, and one epoch is expected from the two.
    const support::ObsContent content = decode(tagged_recording(sky.scenario(), message + message));
    ASSERT_EQ(content.epochs.size(), 1U);
    EXPECT_EQ(content.epochs[0].num_sats(), 16);
    // The last satellite must have its second code too, so the message was read to its end and not
    // only counted.
    EXPECT_NE(content.epochs[0].slots.back().code[1], 0);
}

}  // namespace
