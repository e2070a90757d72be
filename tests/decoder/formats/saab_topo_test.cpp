/*
 * Writes folders of small data files, runs the decoder on them through a fake host and checks
 * times, weeks, warnings and the files produced. A data file is named after its second and week,
 * as in `604700.1030`, and the week comes from that name and from ephemerides, while the epochs
 * inside give seconds only. A file `111111.0` may stand beside them and supply ephemerides,
 * almanac and GPS-UTC. Tests write the folder first and then call `decode`, which also reads the
 * neighbours of a single named file. Times are counted from the start of the first week read, so
 * second 20 of the following week is 604820.
 */
#include <unistd.h>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/encoders/saab.h"
#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"

namespace {

using namespace support::saab;
using testing::ElementsAre;
using testing::HasSubstr;

class SaabTopo : public testing::Test {
protected:
    // The defaults describe a satellite with P code on both bands and a full L2 record. Tests
    // change single bits: 0x21 is 0xA1 without 0x80, the bit that says an L2 offset comes along.
    std::string satellite(int prn, int signal_flags = 0x60, int flags = 0xA1) const {
        support::Signal signal = sample;
        signal.prn = prn;
        return topo_satellite(signal, signal_flags, flags);
    }

    std::string epoch(double seconds) const { return topo_observations(seconds, satellite(1)); }

    // Clock and orbit reference time are set alike, so one number moves the whole ephemeris within
    // its week.
    std::string ephemeris(int week, double toc = 7200) const {
        support::Orbit orbit = sky.orbit(5, sky.end());
        orbit.week = week;
        orbit.toc = orbit.toe = toc;
        return topo_ephemeris(orbit);
    }

    // Expects success and an observation file; tests of failing runs call the host themselves.
    support::ObsContent decode(const std::string& pattern = "*") {
        EXPECT_EQ(host.run(folder.path(pattern)), 0);
        return support::read_obs(host.only());
    }

    support::ScratchFolder folder;
    support::FakeHost host;
    // Has to be declared before `sample`, which is initialised from it.
    support::Sky sky;
    support::Signal sample = sky.epoch(0).signals.front();
};

// The expected times show how names are read. With `0.1031` holding epoch 9, the time is 604800 +
// 9 = 604809. `0.1030` is the end of its week, 604800, beside `604700.1030` and `20.1031`, but its
// beginning beside `3600.1030`. Among the strangers, 700000 is more than the 604800 seconds of a
// week, and `7.1030.bak` has a part too many.
TEST_F(SaabTopo, ReadsTheFilesOfTheSurveyInTheOrderOfTheirTimes) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, double>> files;
        int week;
        std::vector<double> times;
        int ephemeris_week = 1030;
    } cases[] = {
        {"two weeks", {{"100.1030", 100}, {"604700.1030", 604700}, {"0.1031", 9}}, 1030, {100, 604700, 604809}},
        {"second 0 ends a week",
         {{"0.1030", 0}, {"604700.1030", 604700}, {"20.1031", 20}},
         1030,
         {604700, 604800, 604820}},
        {"second 0 begins a week", {{"0.1030", 0}, {"3600.1030", 3600}}, 1030, {0, 3600}},
        {"also when the week is recorded to its end",
         {{"0.1030", 0}, {"300000.1030", 300000}, {"600000.1030", 600000}},
         1030,
         {0, 300000, 600000}},
        {"a pause of a week", {{"100.1030", 100}, {"200.1031", 200}}, 1030, {100, 605000}},
        {"ephemerides of the second week",
         {{"600000.1029", 600000}, {"3600.1030", 3600}},
         1029,
         {600000, 608400},
         1030},
        {"begun a week after the ephemeris", {{"5.1031", 5}}, 1031, {5}},
        {"strangers", {{"5.1029", 5}, {"6.1030", 6}, {"7.1030.bak", 7}, {"8.1032", 8}, {"700000.1030", 9}}, 1030, {6}},
    };
    for (const auto& c : cases) {
        // A directory for each case keeps the files of earlier cases out of the reading.
        const std::string directory = std::string(c.what) + '/';
        // Gives ephemerides to the survey; its own epoch at second 1 must add nothing to the
        // times.
        folder.write(directory + "111111.0", ephemeris(c.ephemeris_week) + epoch(1));
        // Two epochs a file, so that none stands alone days from the rest.
        std::vector<double> times;
        for (const auto& [name, seconds] : c.files) folder.write(directory + name, epoch(seconds) + epoch(seconds + 1));
        for (const double time : c.times) times.insert(times.end(), {time, time + 1});
        const support::ObsContent content = decode(directory + '*');
        EXPECT_EQ(content.header.gps_week, c.week) << c.what;
        EXPECT_EQ(content.times(), times) << c.what;
    }
}

// The times 300, 330, 360, 100, 130 step back once, so they make two files, each rising in itself.
// Both get week 1030 from the header file, and the user is warned of the one run.
TEST_F(SaabTopo, ARunThatGoesBackIsKeptInAFileOfItsOwnDatedWithTheRest) {
    folder.write("111111.0", ephemeris(1030) + epoch(1));
    folder.write("100.1030", epoch(300) + epoch(330) + epoch(360) + epoch(100) + epoch(130));
    EXPECT_EQ(host.run(folder.path("*")), 0);
    const std::vector<std::string> files = host.produced_ending(".obs");
    ASSERT_EQ(files.size(), 2U);
    std::vector<std::vector<double>> times;
    for (const std::string& path : files) {
        const support::ObsContent content = support::read_obs(path);
        EXPECT_EQ(content.header.gps_week, 1030);
        times.push_back(content.times());
    }
    EXPECT_THAT(times, ElementsAre(ElementsAre(300, 330, 360), ElementsAre(100, 130)));
    EXPECT_THAT(host.warnings, ElementsAre(HasSubstr("1 run of epochs goes back in time")));
}

// Week 1286 is 1030 plus 256. When it is the sole ephemeris, the names of the data files must
// still give 1030; when two sound ones stand beside it, or beside a 1031, those two decide. Both
// data files stay in each case, at 604700 and 604800 + 20.
TEST_F(SaabTopo, OneDamagedEphemerisWeekCostsNoDataFile) {
    const std::string sound = ephemeris(1030) + ephemeris(1030);
    folder.write("604700.1030", epoch(604700));
    folder.write("20.1031", epoch(20));
    for (const std::string& header_file : {ephemeris(1286), ephemeris(1031) + sound, ephemeris(1286) + sound}) {
        folder.write("111111.0", header_file);
        const support::ObsContent content = decode("111111.0");
        EXPECT_EQ(content.header.gps_week, 1030);
        EXPECT_THAT(content.times(), ElementsAre(604700, 604820));
    }
    const std::string navigation = support::read_file(host.only("99N"));
    // Left by the last round of the loop: three header lines and two ephemerides of eight lines.
    // The damaged one would raise the count from 19 to 27.
    EXPECT_EQ(std::count(navigation.begin(), navigation.end(), '\n'), 3 + 2 * 8);

    // Without a header file, the data files' ephemerides tell which are the survey's.
    folder.write("alone/1.950", ephemeris(1206) + ephemeris(950) + epoch(1));
    // Week 950 is told once in each file and outvotes the single 1206. Naming the first file is
    // enough to have the second read as well.
    folder.write("alone/2.950", ephemeris(950) + epoch(2));
    EXPECT_THAT(decode("alone/1.950").times(), ElementsAre(1, 2));
    const std::string of_data_files = support::read_file(host.only("98N"));
    EXPECT_EQ(std::count(of_data_files.begin(), of_data_files.end(), '\n'), 3 + 2 * 8);
}

TEST_F(SaabTopo, ReportsADataFileThatCannotBeOpenedAndReadsTheOthers) {
    for (const int seconds : {1, 2, 3}) folder.write(std::to_string(seconds) + ".950", epoch(seconds));
    std::filesystem::permissions(folder.path("2.950"), std::filesystem::perms::none);
    // The run may happen as another user, who must still be able to create the output in this
    // folder.
    std::filesystem::permissions(folder.path(""), std::filesystem::perms::all);
    constexpr uid_t kNobody = 65534;
    const uid_t user = geteuid();
    // Permissions do not bind root, so the test gives up that identity for the run. It skips only
    // when the change failed, and then there is nothing to restore.
    if (user == 0 && seteuid(kNobody) != 0) GTEST_SKIP() << "root can open any file";
    host.run(folder.path("1.950"));
    // Taken back before any check, since a failed check could otherwise leave the reading of
    // results and later tests to the wrong user. If this fails the test must stop.
    ASSERT_EQ(seteuid(user), 0);

    EXPECT_THAT(support::read_obs(host.only()).times(), ElementsAre(1, 3));
    EXPECT_THAT(host.warnings, ElementsAre("2.950 cannot be opened, and is left out"));
    EXPECT_THAT(host.messages, testing::IsEmpty());
}

// A folder is read for two consecutive weeks; a collector that begins a file after each pause leaves those of later
// weeks beside them.
TEST_F(SaabTopo, NamesEachDataFileOfAnotherWeekThatItLeavesOut) {
    // The ephemerides make 950 the first week, so 949 is left out although it is a neighbour, and
    // `3600.951` counts as 604800 + 3600 = 608400.
    folder.write("111111.0", ephemeris(950) + ephemeris(950));
    for (const char* name : {"600000.949", "388800.950", "3600.951", "477000.952", "390600.953"}) {
        // `std::stoi` stops at the dot, so `600000.949` gives 600000.
        const int seconds = std::stoi(name);
        folder.write(name, epoch(seconds) + epoch(seconds + 30));
    }
    const support::ObsContent content = decode("388800.950");
    EXPECT_EQ(content.header.gps_week, 950);
    EXPECT_THAT(content.times(), ElementsAre(388800, 388830, 608400, 608430));
    const auto left_out = [](const char* name, int week) {
        return std::string(name) + " is of week " + std::to_string(week) +
               ", and a folder is read for two consecutive weeks, 950 and 951: it is left out";
    };
    // The wording is checked in full, but the order of the warnings is left open.
    EXPECT_THAT(host.warnings, testing::UnorderedElementsAre(left_out("600000.949", 949), left_out("477000.952", 952),
                                                             left_out("390600.953", 953)));
    EXPECT_THAT(host.messages, testing::IsEmpty());
}

// An ephemeris without epochs still yields the almanac and navigation files; what must not appear
// is an empty observation file.
TEST_F(SaabTopo, ADirectoryWithoutEpochsIsAFailureAndGivesNoObservationFile) {
    folder.write("1.950", ephemeris(950));
    host.run(folder.path("1.950"));
    EXPECT_THAT(host.messages, ElementsAre("Error reading obs records\n"));
    EXPECT_THAT(host.produced, ElementsAre(testing::EndsWith(".ALM"), testing::EndsWith(".98N")));
}

// The pattern matches all 700 files, and the folder must still be read just once, giving 700
// epochs. No ephemeris is present, so the week comes from the names and no navigation file is
// made.
TEST_F(SaabTopo, TakesAnyNumberOfFilesOnceARun) {
    for (int seconds = 1; seconds <= 700; ++seconds) folder.write(std::to_string(seconds) + ".950", epoch(seconds));
    const support::ObsContent content = decode();
    EXPECT_EQ(content.epochs.size(), 700U);
    EXPECT_EQ(content.header.gps_week, 950);
    EXPECT_THAT(host.produced, ElementsAre(folder.path("TRIM081A.obs"), folder.path("TRIM081A.ALM")));
    EXPECT_THAT(host.gps_utc, testing::IsEmpty());
}

// Second 30 comes in four records, three satellites and ten, then both again. They must merge into
// one epoch of 13 slots, not 26.
TEST_F(SaabTopo, JoinsTheRecordsOfAnEpochAndRebuildsL2) {
    std::string many;
    for (int prn = 10; prn < 20; ++prn) many += satellite(prn);
    const std::string first =
        topo_observations(30, satellite(32) + satellite(2, 0x60, 0x02) + satellite(3, 0x60, 0x85));
    const std::string second = topo_observations(30, many);
    // Records of length 0 must not hold the reading up.
    const std::string noise("\x02\x00\x00xx\x02\x00", 7);
    // After the noise, 45 has a satellite without an L2 offset, and the last record is cut to 20
    // bytes, so 74.999 must not show up. The step from 45 to 59.999 still counts as an interval of
    // 15.
    folder.write("30.950", first + second + second + first + noise + topo_observations(45, satellite(32, 0x60, 0x21)) +
                               epoch(59.999) + epoch(74.999).substr(0, 20));

    const support::ObsContent content = decode();
    ASSERT_THAT(content.times(), ElementsAre(30, 45, 59.999));
    EXPECT_EQ(content.header.interval, 15);
    const std::vector<obs::ObsSlot>& slots = content.epochs[0].slots;
    ASSERT_EQ(slots.size(), 13U);
    EXPECT_EQ(slots[0].satellite, 32);
    // L2 is put together from the offset, so it is compared with a tolerance.
    EXPECT_NEAR(slots[0].carrier[1], sample.carrier[1], 1e-4);
    EXPECT_EQ(content.epochs[1].slots[0], slots[0]) << "the L2 offset holds until another comes";

    EXPECT_THAT(slots[1].flags, ElementsAre(obs::kLossOfLock, 0, 0, 0));
    EXPECT_EQ(slots[1].carrier[1], 0);
    EXPECT_THAT(slots[2].flags, ElementsAre(0, obs::kLossOfLock | obs::kHalfWavelength, 0, 0));
    // Satellite 3 lacks the 0x20 bit and is counted in half wavelengths. All satellites carry the
    // same sample, so its L2 must be exactly half that of slot 0.
    EXPECT_EQ(slots[2].carrier[1], slots[0].carrier[1] / 2);
    EXPECT_EQ(slots[2].code[1], 0);
}

// The second epoch always has 0x60, so one epoch without P code is enough to change the name for
// the whole file. Without 0x20 L1 becomes C/A; without 0x40, or with 0x80 added, L2 becomes P1_P2.
TEST_F(SaabTopo, NamesPCodeOnlyWhenEverySatelliteHadIt) {
    const std::array<int, 3> cases[] = {{0x60, obs::OBS_P1, obs::OBS_P2},
                                        {0x40, obs::OBS_CA, obs::OBS_P2},
                                        {0x20, obs::OBS_P1, obs::OBS_P1_P2},
                                        {0xE0, obs::OBS_P1, obs::OBS_P1_P2}};
    for (const auto& [signal_flags, l1, l2] : cases) {
        folder.write("1.950", topo_observations(1, satellite(1, signal_flags)) + epoch(2));
        const obs::OBSERVATION_HEADER header = decode().header;
        EXPECT_THAT(header.code_types, ElementsAre(l1, l2, 0, 0)) << signal_flags;
        EXPECT_EQ(header.carrier_types, header.code_types);
    }
}

// `trim081a.OBS` blocks the letter A although its case differs, and all three outputs move on to B
// together. The other names are those of the input with an output ending, and must stay untouched.
TEST_F(SaabTopo, WritesItsCompanionsUnderAFreeNameAndHarmsNoFile) {
    const std::vector<std::string> users_files{"trim081a.OBS", "1.obs", "1.alm", "1.98N"};
    for (const std::string& name : users_files) folder.write(name, "mine");
    // Of the two almanacs the empty one must leave no trace, so the almanac file begins with
    // satellite 7.
    folder.write("111111.0", topo_gps_utc(12) + topo_almanac({}) + topo_almanac(sky.orbit(7, sky.end()).almanac()) +
                                 ephemeris(950, 0) + ephemeris(953));
    folder.write("1.950", epoch(1));

    testing::internal::CaptureStdout();
    const obs::OBSERVATION_HEADER header = decode("1.950").header;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "#++--files to do  : \n\nworking with the file  : " + folder.path("1.950") + "\n.");

    EXPECT_THAT(host.produced,
                ElementsAre(folder.path("TRIM081B.obs"), folder.path("TRIM081B.ALM"), folder.path("TRIM081B.98N")));
    for (const std::string& name : users_files) EXPECT_EQ(support::read_file(folder.path(name)), "mine");
    EXPECT_THAT(host.gps_utc, ElementsAre(12));
    EXPECT_EQ(header.ident, obs::kKinematic | obs::kGpsUtcUsed);
    EXPECT_THAT(support::read_file(host.only("ALM")), testing::StartsWith("         7\n"));

    const std::string navigation = support::read_file(host.only("N"));
    // Week 950 begins on 22 March 1998, the day 081 in the file names, so second 0 of the week
    // after is 29 March.
    EXPECT_THAT(navigation, HasSubstr("\n 5 98  3 29  0")) << "second 0 is of the week after the one it was heard in";
    EXPECT_EQ(std::count(navigation.begin(), navigation.end(), '\n'), 3 + 8) << "week 953 is not of this survey";
}

TEST_F(SaabTopo, SaysWhichFileCouldNotBeCreated) {
    folder.write("1.950", epoch(1));
    for (const auto& [blocked, message] :
         {std::pair{"TMP@@OBS.TMP", "a obs file"}, {"TMP@@ALM.TMP", "a almanac file"}}) {
        // A directory under the temporary file's name makes creating that file fail, whatever
        // rights the user has.
        std::filesystem::create_directory(folder.path(blocked));
        host.run(folder.path("1.950"));
        EXPECT_THAT(host.messages, ElementsAre(HasSubstr(message)));
        // Whichever file is blocked, no other output may stay behind.
        EXPECT_THAT(folder.names(), ElementsAre("1.950", "error.tmp"));
        // Removed so that the next case is stopped by its own obstacle alone.
        std::filesystem::remove(folder.path(blocked));
    }
}

}  // namespace
