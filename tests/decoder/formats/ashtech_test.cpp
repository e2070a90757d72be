/*
 * Builds Ashtech recordings from a simulated sky, runs the decoder on them through a fake host and
 * reads back the files it writes. A recording is a set of files that share a name and differ in
 * the first letter: B holds the epochs and E the ephemerides that date them, while D and S add
 * site descriptions and antenna heights. Most tests change fields of the epochs or bytes of the
 * records, then compare times, slots, events, file names or messages. Options are set on the host
 * before a run.
 */
#include "support/encoders/ashtech.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/packing.h"
#include "support/scratch_folder.h"
#include "support/truth.h"

namespace {

using namespace support::ashtech;
using support::ObsContent;
using testing::ElementsAre;
using testing::HasSubstr;
using Times = std::vector<double>;

// Noon on Thursday in seconds of the week; in week 950 that is 26 March 1998, day 085, as in the
// file names.
constexpr double kStart = 388800;

class Ashtech : public testing::Test {
protected:
    /// The same sky at any time, which is what a jump of the clock looks like.
    Epoch epoch_at(double since_start, const std::string& site = "SIMU") const {
        Epoch epoch = epoch_of(sky.epoch(0), sky.position());
        epoch.seconds = kStart + since_start;
        epoch.site = site;
        epoch.satellites.resize(5);  // few enough for a file of one epoch to count as too small
        return epoch;
    }

    std::vector<Epoch> epochs_at(const Times& times) const {
        std::vector<Epoch> epochs;
        for (const double time : times) epochs.push_back(epoch_at(time));
        return epochs;
    }

    std::vector<ObsContent> decode_bytes(const std::string& bytes) {
        // Outputs of the run before are removed so that they cannot be taken for those of the
        // next. The ephemerides must be in place before the recording is run, because its week
        // comes from them.
        for (const std::string& path : host.produced) std::filesystem::remove(path);
        folder.write("ESIMUA98.085", ephemerides);
        host.run(folder.write("BSIMUA98.085", bytes));
        std::vector<ObsContent> files;
        for (const std::string& path : host.produced_ending(".obs")) files.push_back(support::read_obs(path));
        return files;
    }

    std::vector<ObsContent> decode(const std::vector<Epoch>& epochs, std::string bytes = file_header(3, 3)) {
        for (const Epoch& epoch : epochs) bytes += epoch.bytes();
        return decode_bytes(bytes);
    }

    /// The times of each file, since the start.
    std::vector<Times> times_of(const std::vector<ObsContent>& files) const {
        std::vector<Times> all;
        for (const ObsContent& file : files) {
            all.push_back(file.times());
            // A file of a later week gets 604800 s added for each week, so times keep growing
            // across the end of the week.
            for (double& time : all.back()) time += (file.header.gps_week - 950) * support::kWeek - kStart;
        }
        return all;
    }

    support::ScratchFolder folder;
    support::FakeHost host;
    support::Sky sky;
    std::string ephemerides = ephemeris(sky.orbit(1, kStart));
};

TEST_F(Ashtech, RealRecordingGivesEveryObservationAndTheStation) {
    SKIP_WITHOUT_REAL_DATA();
    for (const char* letter : {"e", "s"}) folder.copy_in(support::real_data("ashtech/") + letter + "0005a94.076");
    host.run(folder.copy_in(support::real_data("ashtech/b0005a94.076")));
    const ObsContent content = support::read_obs(host.only("0005076A.OBS"));

    EXPECT_EQ(content.header.gps_week, 740);
    EXPECT_EQ(content.header.receiver_type.view(), "Ashtech Z-12");
    EXPECT_FLOAT_EQ(content.header.hen[0], 1.3525F);
    ASSERT_EQ(content.epochs.size(), 91U);
    int observations = 0;
    for (const obs::ObsRecord& epoch : content.epochs) observations += epoch.num_sats();
    EXPECT_EQ(observations, 695);
    EXPECT_EQ(content.epochs[0].slots[0].code[1], 0) << "a smoothing correction is no range";
    ASSERT_EQ(content.events.size(), 2U);
    EXPECT_EQ(content.events[1].ref_time, 380600);

    // The navigation file has to be looked up before the second run, after which the host lists
    // the outputs of that run.
    const std::string navigation = host.only("94N");
    host.run(host.only(), DT_OBS_TO_RINEX);
    const support::OutsideFix fix = support::solve_with_rnx2rtkp(host.only("O"), navigation);
    EXPECT_LT(obs::distance(fix.position, {3435445, 607783, 5321596}), 150);
}

// A gap above the limit starts a new file, and so does a step back to an earlier session. With a
// limit of 0, or one below the recording interval, these recordings stay whole. Single epochs with
// a stray time are dropped, and so is the second of two equal times.
TEST_F(Ashtech, GapsAndClockJumpsLoseAndRepeatNoEpoch) {
    struct Case {
        const char* what;
        int gap_limit;
        Times recorded;
        std::vector<Times> files;
    };
    // A clock jump is three hours, 10800 s, and the epochs before it are moved to fit those after
    // it. In "jump ahead", 30 to 10930 is 10900 s, so 0 and 30 become 10800 and 10830 and a pause
    // of 100 s remains. The move reaches back no further than the last split, and a second jump is
    // left in place. When the clock jumps back and then ahead, the epochs in between are moved
    // instead: -10570 + 10800 = 230.
    const Case cases[] = {
        {"gaps", 60, {0, 30, 330, 360, 900}, {{0, 30}, {330, 360}, {900}}},
        {"limit below the interval", 20, {0, 30, 330, 360}, {{0, 30, 330, 360}}},
        {"an earlier session behind", 60, {900, 930, 960, 0, 30}, {{900, 930, 960}, {0, 30}}},
        {"stray times", 60, {9000, 30, 60, 5000, 90, 120, -kStart, 150, 150, 180}, {{30, 60, 90, 120, 150, 180}}},
        {"gap across the end of the week",
         60,
         {200000, 200030, -380000, -379970},
         {{200000, 200030}, {224800, 224830}}},
        {"jump ahead", 0, {0, 30, 10930, 10960}, {{10800, 10830, 10930, 10960}}},
        {"a pause before it", 0, {0, 30, 900, 11730, 11760}, {{10800, 10830, 11700, 11730, 11760}}},
        {"a split before it", 60, {0, 30, 900, 930, 11760}, {{0, 30}, {11700, 11730, 11760}}},
        {"only the first jump", 0, {0, 10830, 10860, 21690}, {{10800, 10830, 10860, 21690}}},
        {"one stray epoch is no jump", 0, {0, 30, 10860, 90, 120}, {{0, 30, 90, 120}}},
        {"jump back, a pause, and ahead", 0, {0, 30, -10570, -9000, 1830}, {{0, 30, 230, 1800, 1830}}},
    };
    for (const Case& c : cases) {
        host.option = c.gap_limit;
        EXPECT_EQ(times_of(decode(epochs_at(c.recorded))), c.files) << c.what;
    }
}

TEST_F(Ashtech, RealPauseOfThreeHoursKeepsItsTimes) {
    // Epochs 363 and 364 come about three hours later, as after a jump, but here the satellites
    // have moved on as they would in 10890 s. That marks the pause as real, and the times stay.
    const support::Sky slow({.interval = 30, .epochs = 400});
    std::vector<Epoch> epochs;
    for (const int index : {0, 1, 363, 364}) epochs.push_back(epoch_of(slow.epoch(index), slow.position()));
    EXPECT_THAT(times_of(decode(epochs)), ElementsAre(Times{0, 30, 10890, 10920}));
}

TEST_F(Ashtech, WeekComesFromAnEphemerisOnEitherSideOfItsEnd) {
    support::Orbit orbit = sky.orbit(1, kStart);
    orbit.toe = orbit.toc = 0;  // numbered with the week in which it was heard
    ephemerides = ephemeris(orbit);
    // The recording starts at 598800 s, near the end of week 950. A toe of 0 numbered with that
    // week therefore means the start of the next one, 29 March.
    EXPECT_EQ(decode(epochs_at({210000, 210030})).at(0).header.gps_week, 950);
    EXPECT_THAT(support::read_file(host.only("N")), HasSubstr(" 1 98  3 29  0  0"));

    orbit.toe = orbit.toc = 603200;
    support::Orbit impossible = orbit;
    impossible.prn = 200;
    // An impossible satellite number and a record cut after 50 bytes stand before the good record
    // and must not hide it. Seen from 100 s of the week, a toe of 603200 belongs to the week
    // before, so the recording is dated 951.
    ephemerides = ephemeris(impossible) + ephemeris(orbit).substr(0, 50) + ephemeris(orbit);
    EXPECT_EQ(decode(epochs_at({100 - kStart, 130 - kStart})).at(0).header.gps_week, 951);
}

TEST_F(Ashtech, DamagedEphemerisMovesNeitherTheWeekNorTheNavigationFile) {
    for (int prn = 2; prn <= 4; ++prn) ephemerides += ephemeris(sky.orbit(prn, kStart));
    const std::string intact = ephemerides;
    decode(epochs_at({0, 10}));
    const std::string navigation = support::read_file(host.only("N"));

    // Flips bits in one byte of the record of satellite 1, which is 129 bytes long. Offset 1 is
    // the low byte of the week, where 0x01 turns 950 (0x3B6) into 951; offset 2 is the high byte,
    // where 0x04 adds 1024 weeks.
    const auto changed = [&](std::size_t offset, int bits) {
        std::string record = intact.substr(0, 129);
        record[offset] = static_cast<char>(record[offset] ^ bits);
        return record;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"a week later", changed(1, 0x01)},
        {"a roll-over later", changed(2, 0x04)},
        {"toe beyond the week", changed(66, 0x04)},
        {"toe some days off", changed(65, 0x02)},
        {"a whole record of another year", ephemeris(sky.orbit(1, kStart + 52 * support::kWeek))},
    };
    for (const auto& [what, damaged] : cases) {
        // The damaged record stands once before and once after the four good ones, so neither the
        // first nor the last record may win by its place.
        for (const std::string& file : {damaged + intact, intact + damaged}) {
            ephemerides = file;
            EXPECT_EQ(decode(epochs_at({0, 10})).at(0).header.gps_week, 950) << what;
            EXPECT_EQ(support::read_file(host.only("N")), navigation) << what;
        }
    }
}

TEST_F(Ashtech, DamagedRecordsCostOnlyThemselves) {
    std::vector<Epoch> epochs = epochs_at({0, 10, 20, 30, 40, 50, 60, 70});
    // An elevation of 91 costs that one satellite, while a satellite number of 0 or an empty
    // position costs the whole epoch.
    epochs[1].satellites[2].elevation_deg = 91;
    epochs[2].satellites[4].number = 0;
    epochs[3].position = {};
    std::string bytes = file_header(3, 3);
    for (const Epoch& epoch : epochs) {
        // One cut falls between epochs and one at the end of the file. The epoch at 60 follows the
        // first cut directly and must still be found.
        const bool cut = epoch.seconds == kStart + 50 || epoch.seconds == kStart + 70;
        bytes += epoch.bytes().substr(0, cut ? 540 : std::string::npos);
    }
    const std::vector<ObsContent> files = decode_bytes(bytes);
    ASSERT_THAT(times_of(files), ElementsAre(Times{0, 10, 40, 60}));
    EXPECT_EQ(files[0].epochs[1].num_sats(), 4);
    // With the third satellite gone, the fourth moves up one place, and its values match because
    // both epochs show the same sky.
    EXPECT_EQ(files[0].epochs[1].slots[2], files[0].epochs[0].slots[3]);
}

TEST_F(Ashtech, SiteModes) {
    std::vector<Epoch> epochs;
    for (const char* site : {"????", "AAAA", "AAAA", "????", "????", "B/.B", "????", "CCCC", "CCCC", "CCCC"}) {
        epochs.push_back(epoch_at(10.0 * static_cast<double>(epochs.size()), site));
        // Epochs without a site name are set 500 m off, so a header position taken from one of
        // them would show.
        if (epochs.back().site == "????") epochs.back().position[0] += 500;
    }
    const auto mode_with = [&](int site_mode, int threshold) {
        host.data.site_mode = static_cast<std::uint8_t>(site_mode);
        host.data.kinematic_threshold = threshold;
        const ObsContent file = decode(epochs).at(0);
        // One NO for each of the ten epochs, and an E after the first epoch at each of the three
        // named sites.
        EXPECT_EQ(file.order, "NONOENONONONOENONOENONO");
        return file.header.mode();
    };
    EXPECT_EQ(mode_with(0, 100), obs::kStopAndGo);
    EXPECT_EQ(mode_with(1, 0), obs::kStatic);
    EXPECT_EQ(mode_with(2, 40), obs::kStopAndGo);
    EXPECT_EQ(mode_with(2, 41), obs::kStatic);

    // Mode 3 gives each named site a file of its own and leaves out the epochs between them. The /
    // and . of B/.B become underscores in the file name.
    host.data.site_mode = 3;
    const std::vector<ObsContent> files = decode(epochs);
    EXPECT_THAT(times_of(files), ElementsAre(Times{10, 20}, Times{50}, Times{70, 80, 90}));
    EXPECT_THAT(host.produced, ElementsAre(HasSubstr("AAAA085A.OBS"), HasSubstr("B__B085A.OBS"),
                                           HasSubstr("CCCC085A.98N"), HasSubstr("CCCC085A.OBS")));
    for (const ObsContent& file : files) {
        EXPECT_EQ(file.header.mode(), obs::kShortStatic);
        EXPECT_EQ(file.header.position, sky.position());
        EXPECT_TRUE(file.events.empty());
    }
}

TEST_F(Ashtech, SiteListAndAntennaHeightReachTheEvents) {
    // The later of two entries for RRRR wins. The entry marked P is passed over, so FFFF gets its
    // height from the S file and not the 3.0000 given here.
    folder.write("dsimua98.085",
                 "R RRRRCHURCH SPIRE            9.9990\r\n"
                 "R RRRRCHURCH TOWER            2.1250\r\n"
                 "T TTTT*KERBSTON               1.7500north corner of the yard\r\n"
                 "FPFFFF                        3.0000planned only\r\n");
    const std::vector<Epoch> epochs = {epoch_at(0, "RRRR"), epoch_at(10, "TTTT"), epoch_at(20, "FFFF")};
    // Heights from before and after are averaged when they are close: (1.500 + 1.510) / 2 = 1.505.
    // At 20 mm apart the one from after is taken alone.
    for (const auto& [after, height] : {std::pair{"1.510", 1.505F}, {"1.520", 1.52F}}) {
        folder.write("SSIMUA98.085", std::string("before 1.500 0\r\nAFTER ") + after + " 0\r\n");
        const std::vector<obs::EventRecord> events = decode(epochs).at(0).events;
        ASSERT_EQ(events.size(), 3U);
        EXPECT_EQ(events[0].point_code.view(), "CHURCH TOWER    ");
        EXPECT_EQ(events[0].hen[0], 2.125F);
        EXPECT_EQ(events[1].point_code.view(), "KERBSTON");
        EXPECT_EQ(events[1].point_info.view(), "north corner of");
        EXPECT_EQ(events[2].hen[0], height);
    }
}

TEST_F(Ashtech, FlagsFollowWarningsQualityAndMode) {
    struct Case {
        int mode;
        int warning;
        int quality;
        int flag;
        const char* receiver = "UZ-12";
    };
    // Warning bit 0x80 gives flag 1, but a quality that is refused gives 255 even when that bit is
    // set, as in the row with mode 1 and quality 24. The limits depend on the mode: 24 and 25 are
    // refused or passed in mode 3 according to the warning bits, and in mode 2 a quality of 0
    // passes. In mode 1 quality 23 needs bit 0x02 on the default receiver, while a GG24 passes
    // without it.
    const Case cases[] = {{3, 0x80, 22, 1},   {3, 0x08, 24, 255}, {3, 0x00, 26, 255},
                          {3, 0x74, 25, 0},   {2, 0x00, 0, 0},    {1, 0x02, 23, 0},
                          {1, 0x00, 23, 255}, {1, 0x80, 24, 255}, {1, 0x80, 23, 1, "GG24"}};
    for (const Case& c : cases) {
        std::vector<Epoch> epochs = epochs_at({0, 10, 20, 30});
        epochs[0].satellites[0].blocks[0].warning = c.warning;
        epochs[0].satellites[0].blocks[0].quality = c.quality;
        EXPECT_EQ(decode(epochs, file_header(c.mode, 3, c.receiver, "GD00")).at(0).epochs[0].slots[0].flags[0], c.flag)
            << "mode " << c.mode << ", warning " << c.warning << ", quality " << c.quality;
    }
}

TEST_F(Ashtech, CodelessL2IsHalvedAndMarkedInEveryFile) {
    // The gap of 490 s splits the recording in two. The second file is examined because its header
    // and first position must be as complete as those of the first.
    host.option = 60;
    std::vector<Epoch> epochs = epochs_at({0, 10, 500, 510});
    for (Epoch& epoch : epochs) {
        for (Satellite& satellite : epoch.satellites) satellite.blocks.resize(2);
    }
    const ObsContent later = decode(epochs, file_header(2, 2)).at(1);
    EXPECT_EQ(later.header.l2_squared, -1);
    EXPECT_THAT(later.header.carrier_types, ElementsAre(obs::OBS_CA, obs::OBS_P2, 0, 0));
    EXPECT_EQ(later.epochs[0].slots[0].carrier[1], epochs[2].satellites[0].blocks[1].phase_cycles / 2);
    EXPECT_THAT(later.epochs[0].slots[0].snr, ElementsAre(49, 40, 0, 0));
    EXPECT_EQ(later.positions[0].ref_time, kStart + 500);
    EXPECT_EQ(later.positions[0].vdop, 89);
    EXPECT_EQ(later.positions[0].hdop, 178);
}

TEST_F(Ashtech, GlonassGetsNumberChannelAndLeapSecondsOfItsOwnRecording) {
    support::Packer state;
    // With the number byte in front, the record is 129 bytes long. The time of day 54900 is 15:15
    // in Moscow, three hours ahead of UTC, and is written as 12:15.
    state.le<std::int16_t>(950).le<std::uint32_t>(kStart).at(10).le<std::uint32_t>(kStart + 10800).le<double>(54900);
    state.le<float>(0.25).le<float>(0.5).le<double>(0.125).le<double>(12345).at(118).byte(21).at(127).zeros(1);
    ephemerides += static_cast<char>(32 + 3) + state.bytes();

    for (const int seconds : {13, 12}) {
        std::vector<Epoch> epochs = epochs_at({0, 10, 20});
        // The range is too long by a whole number of light seconds. Both 13 and 12 must come out
        // as gps_utc and leave 2e7 m, so the decoder cannot rely on a fixed count.
        const Block block{.range_m = 2e7 + seconds * support::kLightSpeed, .phase_cycles = -4.5e8};
        // The epoch grows from 5 to 20 satellites with copies of one GLONASS satellite, so slot 5
        // is the first of them; the epochs around it have none.
        epochs[1].satellites.resize(20, {32 + 3, 45, {block, block, {}}});
        const ObsContent file = decode(epochs, file_header(3, 3, "GG24E", "GE00")).at(0);

        const obs::ObsSlot slot = file.epochs.at(1).slots.at(5);
        EXPECT_EQ(slot.satellite, 40);
        EXPECT_EQ(slot.channel, 21);
        EXPECT_NEAR(slot.code[0], 2e7, 1e-3);
        EXPECT_EQ(slot.code[2], 0);
        EXPECT_EQ(slot.carrier[0], -5e7);
        EXPECT_EQ(file.header.gps_utc, seconds);
        const std::string navigation = support::read_file(host.only("98D"));
        EXPECT_THAT(navigation, HasSubstr("-1.250000000000D-01"));
        EXPECT_THAT(navigation, HasSubstr("\n    " + std::to_string(seconds) + "  "));
        EXPECT_THAT(navigation, HasSubstr(" 3 98  3 26 12 15  0.0 2.500000000000D-01-5.000000000000D-01 "
                                          "3.888000000000D+05\n    1.234500000000D+04"));
    }
}

TEST_F(Ashtech, RefusesAnUnknownModeAndARecordingWithoutEphemerides) {
    decode(epochs_at({0, 10, 20}), file_header(7, 3));
    EXPECT_THAT(host.messages, ElementsAre("Raw data header corrupt\n"));
    std::filesystem::remove("ESIMUA98.085");
    host.run("BSIMUA98.085");
    EXPECT_THAT(host.messages, ElementsAre("File not found: ESIMUA98.085 is missing\n"));
    EXPECT_THAT(folder.names(), ElementsAre("BSIMUA98.085", "error.tmp"));

    // An empty file and one cut inside its first record both count as holding no ephemeris. In
    // each case error.tmp is the one file that the refused run adds.
    for (const std::string& undated : {std::string(), ephemerides.substr(0, 100)}) {
        ephemerides = undated;
        EXPECT_THAT(decode(epochs_at({0, 10, 20})), testing::IsEmpty());
        EXPECT_THAT(host.messages,
                    ElementsAre("No GPS week: the recording cannot be dated: ESIMUA98.085 holds no GPS ephemeris\n"));
        EXPECT_THAT(folder.names(), ElementsAre("BSIMUA98.085", "ESIMUA98.085", "error.tmp"));
    }
}

}  // namespace
