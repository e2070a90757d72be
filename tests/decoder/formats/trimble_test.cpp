/*
 * Strings records together, runs the complete decoder on them through a fake host and compares the
 * files, messages and warnings it leaves with the simulated sky that the records were made from. A
 * test that needs another place, week or spacing replaces `sky` before it builds its records,
 * while `receiver` and `signal` keep the values of the default sky. Epochs of type 17 bring their
 * ephemerides along with epoch 0. Chains of type 7 do not, so their companion file has to be in
 * the folder before the run. Tests of refused input call `run`, because `decode` expects success
 * and one observation file.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "decoder/formats/trimble_fixture.h"
#include "io/byte_reader.h"
#include "support/packing.h"
#include "support/truth.h"

namespace {

using namespace support;
using namespace support::trimble;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST_F(Trimble, RealRecording) {
    SKIP_WITHOUT_REAL_DATA();
    // The recording is copied in under its own name, which `decode` would replace by a fixed one.
    ASSERT_EQ(host.run(folder.copy_in(real_data("trimble/88670042.dat"))), 0);
    // The last site record holds its name in its first bytes, and a height of zero.
    EXPECT_THAT(folder.names(), ElementsAre("88670042.dat", "nw1_004A.08N", "nw1_004A.OBS"));
    const ObsContent content = read_obs(host.only());
    const obs::OBSERVATION_HEADER& header = content.header;
    EXPECT_EQ(header.long_point_number.view(), "nw1_____");
    EXPECT_EQ(header.gps_week, 1460);
    EXPECT_EQ(header.start, 516510);
    EXPECT_EQ(header.interval, 10);
    EXPECT_EQ(header.num_channels, 13);
    EXPECT_FLOAT_EQ(header.hen[0], 0.315F);
    EXPECT_EQ(content.positions.size(), 4U);
    ASSERT_EQ(content.epochs.size(), 90U);
    EXPECT_EQ(std::count_if(content.epochs.begin(), content.epochs.end(), [](auto& e) { return e.num_sats() == 13; }),
              77);
    const obs::ObsSlot& g03 = content.epochs[0].slots[0];
    EXPECT_NEAR(g03.code[0], 23932144.242, 0.001);
    EXPECT_NEAR(g03.carrier[0], -3725598.364, 0.001);

    // The path is taken while the host still holds the results of the first run, because the
    // conversion to RINEX below is a run of its own and the solver needs both files.
    const std::string navigation = host.only("N");
    ASSERT_EQ(host.run(host.only(), DT_OBS_TO_RINEX), 0);
    const std::string rinex = read_file(host.only("O"));
    EXPECT_THAT(rinex, HasSubstr("     5    C1    P2    L1    L2    D1"));
    EXPECT_THAT(rinex, testing::ContainsRegex("\nnw1 +nw1 +MARKER NAME\n"));
    // An outside program solves the position from the converted files, which checks codes, times
    // and ephemerides together, independently of the position that the decoder put into the
    // header.
    const OutsideFix fix = solve_with_rnx2rtkp(host.only("O"), navigation);
    EXPECT_EQ(fix.epochs, 90);
    EXPECT_LE(obs::distance(fix.position, {-1641901, -3664874, 4939970}), 30);
    EXPECT_LE(obs::distance(header.position, {-1641901, -3664874, 4939970}), 30);
}

TEST_F(Trimble, DescribesReceiverAndPoint) {
    host.name_chars = 6;
    sky = Sky({.week = 1029});
    obs::OBSERVATION_HEADER header = decode(receiver_record(6, true, 1.25) + epochs(0, 10)).header;
    // The receiver record says 6, which is week 1030 once a cycle of 1024 weeks is added. The
    // epochs belong to 1029, and their week counts.
    EXPECT_EQ(header.gps_week, 1029);
    EXPECT_EQ(header.receiver_version.view(), " 350 351");
    EXPECT_EQ(header.num_channels, 12);
    EXPECT_EQ(header.hen[0], 1.25F);
    EXPECT_EQ(header.point_info.view(), "00ab_123");
    // Without a name in the records, the file name serves. Its first six characters, 00ab_1, lose
    // the leading zeros and the underscore, and ab1 is padded to eight.
    EXPECT_EQ(header.long_point_number.view(), "ab1_____");
    EXPECT_EQ(header.antenna_type.view(), "not_specified");

    header = decode(receiver_record(950, false) + record(5, 0, Packer().at(2).text("P77", 5).bytes()) +
                    record(5, 2, Packer().at(24).raw("123456789012345").bytes()) + epochs(0, 10))
                 .header;
    EXPECT_EQ(header.long_point_number.view(), "P77_____");
    // Fifteen digits are in the record, and the serial number keeps the first twelve.
    EXPECT_EQ(header.receiver_serial.view(), "123456789012");
}

TEST_F(Trimble, ReceiverRecordOrEpochsTellDualFrequency) {
    // Builds the epochs by hand, since `epochs` gives no choice of marks. With marks of 0 the
    // satellites carry no L2 data. The ephemerides have to be added here as well.
    const auto epochs_with = [this](int marks) {
        std::string bytes;
        for (const Orbit& orbit : sky.orbits()) bytes += ephemeris_record(orbit);
        for (int i = 0; i < 8; ++i) {
            const SkyEpoch epoch = sky.epoch(i);
            std::string blocks;
            for (const Signal& s : epoch.signals) blocks += satellite_block(s, marks);
            bytes += epoch_record(epoch.seconds, static_cast<int>(epoch.signals.size()), blocks);
        }
        return bytes;
    };
    const struct {
        bool dual_receiver;
        int marks;
        int observables;  // of each kind: codes and carriers
    } cases[] = {{false, kWithL2 | kWithL2Code, 2}, {true, 0, 2}, {false, 0, 1}, {true, kWithL2 | kWithL2Code, 2}};
    // One sign of a second frequency is enough, be it from the receiver record or from the epochs.
    // One observable of each kind remains when both lack it.
    for (const auto& c : cases) {
        const ObsContent content = decode(receiver_record(950, c.dual_receiver) + epochs_with(c.marks));
        SCOPED_TRACE(testing::Message() << "receiver dual " << c.dual_receiver << ", marks " << c.marks);
        EXPECT_EQ(content.header.num_code, c.observables);
        EXPECT_EQ(content.header.num_carrier, c.observables);
        ASSERT_FALSE(content.epochs.empty());
        const obs::ObsSlot& slot = content.epochs[0].slots[0];
        // A dual receiver without L2 data still gets the second column, filled with zeros.
        EXPECT_EQ(slot.code[1], c.marks != 0 ? signal.code[kL2] : 0);
        EXPECT_EQ(slot.carrier[1], c.marks != 0 ? signal.carrier[kL2] : 0);
    }
}

TEST_F(Trimble, WeekIsThatOfTheFirstEpochAndTheRecordsAgreeOnIt) {
    const auto info = [](int week) { return record(5, 1, Packer().at(16).le<std::int16_t>(week).bytes()); };
    // 1974 is 950 + 1024, so this orbit is wrong by one complete cycle of the week count and would
    // look right to a check of the week modulo 1024.
    Orbit damaged = sky.orbits()[0];
    damaged.week = 1974;
    // The records here come before epochs whose ephemerides belong to week 950. That week must win
    // whether a record is off by one week, by ten, by a cycle or by far more, and in whichever
    // order the records stand.
    const std::pair<std::string, int> cases[] = {
        {info(951) + info(950), 950},     {info(950) + info(951), 950},
        {info(940) + info(950), 950},     {info(950) + info(940), 950},
        {info(940) + receiver, 950},      {info(951) + receiver, 950},
        {info(950) + info(29999), 950},   {"", 950},  // from the ephemerides
        {info(950) + info(1974), 950},    {info(1974) + receiver, 950},
        {ephemeris_record(damaged), 950},
    };
    for (const auto& [records, week] : cases) EXPECT_EQ(decode(records + epochs(0, 8)).header.gps_week, week);
    // Reads the files of the last case, so the damaged ephemeris has to stay at the end of the
    // list. Its week must not reach the navigation file.
    EXPECT_THAT(read_file(host.only("N")), testing::Not(HasSubstr("1.974000000000D+03")));
}

TEST_F(Trimble, DamagedCompanionCostsOnlyWhatIsDamaged) {
    const std::vector<Orbit> orbits = sky.orbits();
    const std::string intact = companion_file(orbits);
    // A head of 4 bytes is followed by blocks of 336 bytes in order of satellite number: satellite
    // 1 starts at byte 4, satellite 3 at 676.
    const auto block_of = [&](const Orbit& orbit) { return 4 + 336 * static_cast<std::size_t>(orbit.prn - 1); };
    // The first three cases overwrite one number in the block of one satellite. Angles are in half
    // turns, so 0.5 is a quarter turn, and a clock error of 0.01 s times the speed of light is
    // about 3000 km. The position must then come from the other satellites.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a week far ahead", Packer().raw(intact).at(block_of(orbits[1])).le<double>(1974).bytes()},
        {"an orbit a quarter turn ahead", Packer().raw(intact).at(block_of(orbits[1]) + 88).le<double>(0.5).bytes()},
        {"a clock 3000 km off", Packer().raw(intact).at(block_of(orbits[2]) + 56).le<double>(0.01).bytes()},
        {"a damaged head", std::string(intact).replace(0, 1, "T")},
        {"cut short", intact.substr(0, block_of(orbits.back()))},
    };
    // Reads `sky` when it is called, so the call after the change of sky below gives records of
    // week 960.
    const auto records = [this] {
        return record(5, 1, Packer().at(16).le<std::int16_t>(sky.scenario().week).bytes()) + chains(0, 8);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("00ab_123.eph", c.bytes);
        const ObsContent content = decode(records());
        EXPECT_EQ(content.header.gps_week, 950);
        EXPECT_LT(obs::distance(content.header.position, sky.position()), 50);
    }

    // The ephemerides that an earlier file left serve only on their own day.
    sky = Sky({.week = 960});
    // Without the companion, what is left are the ephemerides of week 950, ten weeks too old for
    // these epochs. The run must fail rather than use them.
    std::filesystem::remove(folder.path("00ab_123.eph"));
    run(records());
    EXPECT_THAT(host.messages, ElementsAre("No position could be fixed: it holds no position record and no ephemeris, "
                                           "and 00ab_123.eph is missing\n"));
    EXPECT_THAT(host.produced, IsEmpty());
}

TEST_F(Trimble, EpochRecordKeepsWhatIsPlausible) {
    // Changes a copy of `signal`, so that the expectations below can still compare with the
    // original values.
    const auto block = [this](int prn, int marks, int kinds, auto change) {
        Signal s = signal;
        s.prn = prn;
        change(s);
        return satellite_block(s, marks, kinds);
    };
    const auto same = [](Signal&) {};
    // Of these six satellites, 1, 32 and 5 remain, in the order of the blocks. Codes of 9999 m and
    // 31,000 km are not plausible distances, and satellite 135 is outside the constellation.
    const std::string blocks = block(1, 0x27, 0x02, same) +                                  // slips on both
                               block(2, 0x21, 0x02, [](Signal& s) { s.code[0] = 9999; }) +   // dropped
                               block(3, 0x21, 0x02, [](Signal& s) { s.code[1] = 3.1e7; }) +  // dropped
                               block(135, 0, 0, same) +                                      // SBAS
                               block(32, kWithL2, 0, same) +                                 // squared
                               block(5, 0, 0, [](Signal& s) { s.carrier[0] = 9.5; });        // L1 only, not locked
    // Two of the added epochs must vanish: one whose single satellite is number 33, and one at
    // 900001 s, beyond the 604800 s of a week. That leaves 8 + 1 epochs.
    const ObsContent content =
        decode(receiver + epochs(0, 8) + epoch_record(sky.time_of(8), 1, block(33, 0, 0, same)) +
               epoch_record(900001, 1, block(1, 0, 0, same)) + epoch_record(sky.time_of(9), 6, blocks));
    ASSERT_EQ(content.epochs.size(), 9U);
    const std::vector<obs::ObsSlot>& slots = content.epochs.back().slots;
    ASSERT_EQ(slots.size(), 3U);
    EXPECT_THAT(slots[0].flags, ElementsAre(1, 1, 0, 0));
    // The file holds the Doppler with the opposite sign to the record.
    EXPECT_FLOAT_EQ(slots[0].doppler[0], static_cast<float>(-signal.doppler[kL1]));
    EXPECT_EQ(slots[0].snr[0], static_cast<int>((signal.snr[kL1] / 4 + 42.782) * 0.8915834522));
    // Satellite 32 has an L2 carrier but no L2 code, so the code stays zero while the carrier is
    // kept.
    EXPECT_THAT(slots[1].code, ElementsAre(signal.code[kL1], 0, 0, 0));
    EXPECT_EQ(slots[1].carrier[1], signal.carrier[kL2]);
    EXPECT_THAT(slots[2].carrier, ElementsAre(0, 0, 0, 0));
    // Satellite n has bit n - 1, so satellite 32 sets the sign bit. The cast keeps the comparison
    // free of signs.
    EXPECT_EQ(static_cast<std::uint32_t>(content.header.l2_squared), 1U << 31);
    // The last satellite, which has no L2, must not turn the second observables into C/A ones.
    EXPECT_THAT(content.header.code_types, ElementsAre(obs::OBS_CA, obs::OBS_P1_P2, 0, 0));
    EXPECT_THAT(content.header.carrier_types, ElementsAre(obs::OBS_CA, obs::OBS_P1_P2, 0, 0));
}

TEST_F(Trimble, LargeEpochIsWrittenWholeEvenWithoutAReceiverRecord) {
    std::string blocks;
    Signal s = signal;
    // The loop counts with the satellite number itself, and the other values are the same for the
    // 32 satellites. The first has no L2, so a decoder that judged the frequencies by it would
    // lose the L2 data of the rest.
    for (s.prn = 1; s.prn <= 32; ++s.prn) blocks += satellite_block(s, s.prn == 1 ? 0 : kWithL2 | kWithL2Code);
    // The lone ephemeris gives the week and the position record the place. The epochs lie 30 s
    // apart because a shorter file would not be kept.
    const ObsContent content = decode(ephemeris_record(sky.orbits()[0]) + position_record({}, 100) +
                                      epoch_record(100, 32, blocks) + epoch_record(130, 32, blocks));
    ASSERT_EQ(content.epochs.size(), 2U);
    EXPECT_EQ(content.epochs[0].num_sats(), 32);
    EXPECT_EQ(content.epochs[0].slots[31].carrier[1], signal.carrier[kL2]);
}

TEST_F(Trimble, SatelliteRecordsCountCyclesAndSeeSlips) {
    // Gives a record for epoch `index` with the time in seconds since the satellite was locked.
    // The tests below overwrite single fields of it by offset.
    const auto body = [this](int index, double lock) {
        return Packer().raw(satellite_body(sky.observe(signal.prn, sky.time_of(index)), sky.time_of(index), lock));
    };
    // An L2 count that is off by 7.4 half cycles is not believed.
    Packer misfit = body(11, 5);
    const auto integrated = io::ByteReader(io::as_bytes(misfit.bytes())).at(110).le<double>();
    // The field holds a length, so the error in half cycles is multiplied by half the L2
    // wavelength.
    misfit.at(110).le<double>(integrated + 7.4 * kWavelength[kL2] / 2);
    write_companion();
    // The record with NAN holds the one satellite of epoch 9, so that epoch is lost and 12 of the
    // 13 remain. From there on an index is one less than the epoch number: index 9 is epoch 10 and
    // index 10 is the misfit. The last chain has a second satellite numbered 33, which is left
    // out.
    const ObsContent content =
        decode(chains(0, 8) + record(7, 0, body(8, 100).at(75).byte(0x80).at(73).byte(200).bytes()) +
               record(7, 0, body(9, 100).at(40).le<double>(NAN).bytes()) + record(7, 0, body(10, 5).bytes()) +
               record(7, 0, misfit.bytes()) + record(7, 1, body(12, 5).bytes()) +
               record(7, 0, body(12, 5).at(77).byte(33).bytes()));
    ASSERT_EQ(content.epochs.size(), 12U);
    EXPECT_EQ(content.epochs.back().num_sats(), 1);
    const auto slot = [&](int epoch) { return content.epochs[epoch].slots[0]; };
    // The truth is taken at the time of the decoded epoch rather than by its index, so the lost
    // epoch does not shift the comparison.
    const auto error = [&](int epoch, Band band) {
        return slot(epoch).carrier[band] - sky.observe(signal.prn, content.epochs[epoch].time).carrier[band];
    };
    // -1 has its 32 bits set, which marks L2 as squared for the satellites 1 to 32.
    EXPECT_EQ(content.header.l2_squared, -1);
    EXPECT_THAT(slot(0).snr, ElementsAre(127, 77, 0, 0));
    EXPECT_EQ(slot(8).snr[0], 255);
    // The bit set at byte 75 shifts the L1 carrier by half a cycle, in either direction, and this
    // is not flagged as a slip.
    EXPECT_NEAR(std::abs(error(8, kL1)), 0.5, 1e-3);
    EXPECT_THAT(slot(8).flags, ElementsAre(0, 0, 0, 0));
    // The lock time falls from 100 s to 5 s, so tracking was interrupted and both carriers are
    // flagged. In the next epoch it is still 5 s, and no slip is seen.
    EXPECT_THAT(slot(9).flags, ElementsAre(1, 1, 0, 0));
    EXPECT_THAT(slot(10).flags, ElementsAre(0, 0, 0, 0));
    EXPECT_NEAR(error(10, kL2), 0, 1e-3);
}

TEST_F(Trimble, SatelliteOutsideTheConstellationIsLeftOutOfItsEpoch) {
    const SkyEpoch epoch = sky.epoch(8);
    // The loop below puts the foreign satellite in front of the signal at index 3, which must
    // exist.
    ASSERT_GE(epoch.signals.size(), 4U);
    std::string chain;
    // The loop has to run by reference, because the signals are told apart by their addresses.
    // Subtype 1 says that the chain goes on and 0 that it ends, so the foreign record carries 1
    // and the last true satellite 0.
    for (const Signal& s : epoch.signals) {
        const std::string body = satellite_body(s, epoch.seconds);
        if (&s == &epoch.signals[3]) chain += record(7, 1, Packer().raw(body).at(77).byte(133).bytes());
        chain += record(7, &s != &epoch.signals.back(), body);
    }
    write_companion();
    const ObsContent content = decode(chains(0, 8) + chain);
    ASSERT_EQ(content.epochs.size(), 9U);
    EXPECT_EQ(content.epochs.back().slots.size(), epoch.signals.size());
    // The satellite was seen in the 8 epochs before the chain and in the chain itself.
    EXPECT_EQ(content.header.tracks[epoch.signals[0].prn - 1], 9);
}

TEST_F(Trimble, CompanionGivesClockEphemerisAndAlmanac) {
    std::vector<Orbit> orbits = sky.orbits();
    ASSERT_EQ(orbits[0].prn, signal.prn);
    // 0.9 ms is nearer to a whole millisecond than to none. A decoder that does not know this
    // clock settles on the wrong millisecond, which puts the code about 299,792 m off.
    orbits[0].af0 = 0.0009;
    Signal late = sky.observe(signal.prn, sky.time_of(8));
    late.satellite_clock = orbits[0].af0;
    const std::string records = record(5, 1, Packer().at(16).le<std::int16_t>(950).bytes()) +
                                position_record({}, sky.time_of(0)) + chains(0, 8) +
                                record(7, 0, satellite_body(late, sky.time_of(8)));
    // This run comes before the companion is written and shows the error of one millisecond. The
    // week and the position come from records, so the conversion succeeds even so, without a
    // navigation file.
    EXPECT_NEAR(decode(records).epochs.back().slots[0].code[0], late.code[kL1] + kLightSpeed / 1000, 0.01);
    EXPECT_EQ(host.produced.size(), 1U);

    // The name is in capitals while the recording's is not, so the companion has to be found
    // regardless of case.
    folder.write("00AB_123.EPH", companion_file(orbits));
    const ObsContent content = decode(records);
    EXPECT_NEAR(content.epochs.back().slots[0].code[0], late.code[kL1], 0.01);
    EXPECT_EQ(content.header.gps_week, 950);
    EXPECT_NEAR(navigation_value(1, 2), orbits[0].delta_n, 1e-18);
    EXPECT_THAT(read_file(host.only(".98A")), HasSubstr("       950       950"));
}

/// A receiver that writes type 7 keeps only the latest orbit of each satellite in its companion, so that dates only
/// the end of the recording; the rest follows from the epochs before and after.
TEST_F(Trimble, ACompanionOfTheLatestOrbitsDatesEveryEpochAcrossTheWeeks) {
    constexpr double kDay = 86400;
    // The first case crosses the end of the week after half an hour. The second has ten stretches
    // of 120 epochs, an hour each, with pauses of 23 hours. The third runs for ten days at one
    // epoch an hour, and the last pauses for five days between stretches of half an hour.
    const Scenario cases[] = {
        {.start = kWeek - 1800, .interval = 30},
        {.interval = 30, .epochs = 1200, .stretch = 120, .pause = kDay - 3600},
        {.start = 3600, .interval = 3600, .epochs = 240},
        {.interval = 30, .stretch = 60, .pause = 5 * kDay},
    };
    for (const Scenario& scenario : cases) {
        sky = Sky(scenario);
        std::map<int, Orbit> latest;
        // A later orbit of the same satellite replaces the earlier one, so the companion ends up
        // with one block per satellite.
        for (const Orbit& orbit : sky.orbits()) latest.insert_or_assign(orbit.prn, orbit);
        std::vector<Orbit> orbits;
        for (const auto& [prn, orbit] : latest) orbits.push_back(orbit);
        folder.write("00ab_123.eph", companion_file(orbits));
        const ObsContent content = decode(chains(0, scenario.epochs));
        SCOPED_TRACE(testing::Message() << scenario.epochs << " epochs from " << scenario.start);
        ASSERT_EQ(content.epochs.size(), static_cast<std::size_t>(scenario.epochs));
        // Every seventh epoch is compared, which still reaches into the stretches on both sides of
        // a pause.
        for (int i = 0; i < scenario.epochs; i += 7) {
            // Brings both times to the week of the scenario. If the header starts one week later,
            // its epochs get 604800 s added before they are compared.
            const double time = (content.header.gps_week - sky.scenario().week) * kWeek + content.epochs[i].time;
            ASSERT_NEAR(time, sky.time_of(i), 1e-6) << i;
        }
        std::filesystem::remove(host.only());
    }
}

/// Across a pause of a week the seconds of the week run on as if there were none, and only the codes tell it. Where no
/// orbit in the companion dates the epochs after it, the file is told as one that may be a week off.
TEST_F(Trimble, APauseOfAWeekThatOnlyTheCodesTell) {
    constexpr int kStretch = 60;
    sky = Sky({.interval = 30, .stretch = kStretch, .pause = 7 * 86400.0});
    // Collects the orbits that are new within the first 60 epochs, so that no block of this
    // companion belongs to the time after the pause.
    std::vector<Orbit> before_the_pause;
    sky.for_each_epoch([&](const SkyEpoch& epoch) {
        if (epoch.index < kStretch)
            before_the_pause.insert(before_the_pause.end(), epoch.new_orbits.begin(), epoch.new_orbits.end());
    });
    for (const bool dated : {true, false}) {
        SCOPED_TRACE(dated ? "the companion dates both stretches" : "it dates the first");
        folder.write("00ab_123.eph", companion_file(dated ? sky.orbits() : before_the_pause));
        const ObsContent content = decode(chains(0, sky.scenario().epochs));
        ASSERT_EQ(content.epochs.size(), static_cast<std::size_t>(sky.scenario().epochs));
        // Checks both ends of the file and the two epochs on either side of the pause, where a
        // lost week would show. The times must be right in both cases, and what differs is the
        // warning.
        for (const int i : {0, kStretch - 1, kStretch, sky.scenario().epochs - 1}) {
            const double time = (content.header.gps_week - sky.scenario().week) * kWeek + content.epochs[i].time;
            EXPECT_NEAR(time, sky.time_of(i), 1e-6) << i;
        }
        if (dated) {
            EXPECT_THAT(host.warnings, IsEmpty());
        } else {
            const std::string name = std::filesystem::path(host.only()).filename().string();
            EXPECT_THAT(host.warnings, ElementsAre(testing::AllOf(HasSubstr(name), HasSubstr("a week off"))));
        }
        std::filesystem::remove(host.only());
        // Clears the warnings so that the second case sees its own alone.
        host.warnings.clear();
    }
}

TEST_F(Trimble, EphemerisRecords) {
    Orbit orbit = sky.orbit(7, sky.time_of(0));
    // A record of type 3 has the satellite number in its first byte and, from byte 2 on, the first
    // 200 bytes of a companion block. There are no epochs, so the navigation file is what the run
    // is checked by.
    run(receiver + record(3, 0, Packer().byte(7).at(2).raw(companion_block(orbit).substr(0, 200)).bytes()));
    EXPECT_EQ(navigation_value(1, 0), orbit.iode);
    // The block holds its angles in half turns. From this record, `delta_n` goes into the file as
    // it stands, hence the division by pi, while `omega` on the next line comes out in radians.
    EXPECT_NEAR(navigation_value(1, 2), orbit.delta_n / std::numbers::pi, 1e-18);
    EXPECT_NEAR(navigation_value(4, 2), orbit.omega, 1e-11);

    // A reference time of 0 in a recording of week 950 is the start of the week to come, so 951 is
    // expected below. The satellite is unhealthy, but its ephemeris is written all the same.
    orbit.toc = orbit.toe = 0;
    orbit.health = 63;
    run(receiver + ephemeris_record(orbit));
    EXPECT_EQ(navigation_value(5, 2), 951);
    EXPECT_EQ(navigation_value(6, 1), 63);
}

TEST_F(Trimble, PositionsAndEventsRunOnWithTheEpochs) {
    sky = Sky({.start = kWeek - 20});
    const Scenario elsewhere{.latitude_deg = -33, .longitude_deg = -70};
    // The first position, made with `false`, must be passed over, so the file opens with the one
    // from `elsewhere`. The epochs run from 20 s before the end of the week into the next, and the
    // position at 15 s belongs after it.
    const ObsContent content = decode(receiver + position_record({}, kWeek - 30, false) +
                                      position_record(elsewhere, kWeek - 25) + epochs(0, 8) + position_record({}, 15) +
                                      record(19, 2, Packer().le<std::int16_t>(7).le<double>(15500).bytes()) +
                                      record(19, 3, Packer().le<std::int16_t>(8).raw("windy").bytes()) +
                                      record(19, 1, Packer().le<double>(16000).le<std::int16_t>(9).bytes()) +
                                      record(19, 5, Packer().zeros(10).bytes()) + record(16, 5, "    17tripod moved"));
    // Five event records go in and four events come out: the one of subtype 5, full of zeros,
    // gives none.
    EXPECT_EQ(content.order, "NOOOOOOOONEEEE");
    EXPECT_LE(obs::distance(content.header.position, Sky(elsewhere).position()), 0.001);
    EXPECT_EQ(content.positions[1].ref_time, kWeek + 15);
    EXPECT_FLOAT_EQ(content.positions[1].recv_clock_error, 4e-5F);

    std::vector<std::tuple<int, double, int, std::string>> events;
    for (const auto& e : content.events) {
        // Times are compared relative to the start of the new week: 15500 ms is 15.5 s. The number
        // of an event with a comment is not compared and is replaced by 0.
        events.emplace_back(e.event_type, e.ref_time - kWeek, e.comment.empty() ? e.event_num : 0, e.comment);
    }
    // The record with "windy" has no time and takes that of the event before it. The field note
    // has its time in front of the text, 17 s.
    EXPECT_THAT(events, ElementsAre(std::tuple(2, 15.5, 7, ""), std::tuple(3, 15.5, 0, "windy"),
                                    std::tuple(1, 16, 9, ""), std::tuple(3, 17, 0, "tripod moved")));
}

TEST_F(Trimble, FramingLosesOnlyTheDamagedRecord) {
    const std::string fourth = epochs(4, 5);
    // Epoch 4 stands between epochs 0 to 3 and 5 to 9, so 10 means that it survived and 9 that it
    // alone was lost. In no case may the damage reach the epochs after it.
    const struct {
        const char* what;
        std::string bytes;
        std::size_t epochs;
    } cases[] = {
        {"noise with sync bytes after it", fourth + "noise: t\x08t\x11 ttt", 10},
        {"an unknown type that holds a record's head", record(31, 0, "t\xC8\x01\x13 ....") + fourth, 10},
        {"an unknown type with a wrong length", std::string("t\x09\x00\x1F", 4) + fourth, 10},
        {"an old record, whose length byte does not count", "t\x05\x01\x02" + std::string(78, 't') + fourth, 10},
        {"cut short", fourth.substr(0, fourth.size() - 9), 9},
        {"too long a length", std::string(fourth).replace(2, 1, "\x09"), 10},
        {"too many satellites", std::string(fourth).replace(20, 1, "\x1F"), 9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode(receiver + epochs(0, 4) + c.bytes + epochs(5, 10)).epochs.size(), c.epochs) << c.what;
    }

    // A chain that lost its last record, or is broken off by another type, still ends its epoch.
    write_companion();
    // A record of the chain has 122 bytes. Three of them are kept, and none of these says that the
    // chain ends.
    const std::string open_chain = chains(8, 9).substr(0, 122 * 3);
    for (const std::string& next : {chains(9, 10), position_record({}, 0) + chains(9, 10)}) {
        const ObsContent content = decode(chains(0, 8) + open_chain + next);
        // The 8 complete chains, the open one and the one after it make 10 epochs. The open one
        // keeps its three satellites.
        ASSERT_EQ(content.epochs.size(), 10U);
        EXPECT_EQ(content.epochs[8].num_sats(), 3);
    }
}

TEST_F(Trimble, RefusesTheOlderFormat) {
    std::string old;
    // A record has 4 bytes of head and 78 of content, 82 together, which is the length that is cut
    // off below to add one more.
    for (int i = 0; i < 20; ++i) old += record(i % 3, 0, std::string(78, ' '));
    // Twenty such records in front are still passed over, and the recording after them is read.
    // With the twenty-first the file is refused.
    EXPECT_EQ(decode(old + receiver + epochs(0, 8)).epochs.size(), 8U);
    run(old + old.substr(0, 82) + receiver + epochs(0, 8));
    EXPECT_THAT(host.messages, ElementsAre("Error init header\n"));
    EXPECT_THAT(host.produced, IsEmpty());
}

TEST_F(Trimble, KeepsNoFileOfLessThanThirtySeconds) {
    sky = Sky({.interval = 1});
    // Thirty epochs at 1 s span 29 s, one second too few. The 31 epochs at the end of the test
    // span exactly 30 s and are kept.
    run(receiver + epochs(0, 30));
    // Its navigation file alone is no conversion.
    EXPECT_THAT(folder.names(), ElementsAre("00ab_123.dat", "ab12085A.98N", "error.tmp"));
    EXPECT_THAT(host.messages, ElementsAre(HasSubstr("no \".obs\" file")));
    EXPECT_THAT(host.warnings,
                ElementsAre("30 epochs left out: their file would span less than 30 s, and is not kept"));
    EXPECT_EQ(decode(receiver + epochs(0, 31)).epochs.size(), 31U);
}

/// A block of 25 s moved to the end begins a file of its own, too short to keep: the companions stay with the rest.
TEST_F(Trimble, ShortRunBackIsToldAndLeavesTheCompanionsWithTheFileBeforeIt) {
    sky = Sky({.interval = 5});
    // The order is epochs 0 to 19, 25 to 39 and then 20 to 24. The step back from 39 to 20 starts
    // the new file, and the 20 + 15 epochs before it stay together.
    run(receiver + epochs(0, 20) + epochs(25, 40) + epochs(20, 25));
    EXPECT_THAT(folder.names(), ElementsAre("00ab085A.98N", "00ab085A.OBS", "00ab_123.dat"));
    EXPECT_EQ(read_obs(host.only()).epochs.size(), 35U);
    EXPECT_THAT(host.warnings, ElementsAre(testing::StartsWith("1 run of epochs goes back in time"),
                                           "5 epochs left out: their file would span less than 30 s, and is not kept"));
}

TEST_F(Trimble, IntervalIsTheNominalOne) {
    for (const auto& [spacing, interval] : {std::pair{14.999, 15.0F}, {0.499, 0.5F}, {0.1, 0.1F}}) {
        sky = Sky({.start = 3, .interval = spacing});
        // The gap up to epoch 400 must not count as the interval. It also makes the file long
        // enough to be kept: at 0.1 s, epoch 401 lies 40.1 s after the first.
        EXPECT_FLOAT_EQ(decode(receiver + epochs(0, 3) + epochs(400, 402)).header.interval, interval);
    }
}

TEST_F(Trimble, SaysWhichTemporaryCouldNotBeCreated) {
    for (const auto& [name, message] :
         {std::pair{"OBS", "obs"}, {"BRD", "ephemerides"}, {"MET", "met"}, {"ALM", "almanac"}}) {
        // A folder with the name of the temporary file makes its creation fail. It is removed at
        // the end of the loop, so that the next case meets a single obstacle.
        const std::string obstacle = folder.path(std::string("TMP@@") + name + ".TMP");
        std::filesystem::create_directory(obstacle);
        run(receiver + epochs(0, 8));
        EXPECT_THAT(host.messages, ElementsAre(std::string("Unable to create a ") + message + " file: " + obstacle +
                                               ": Is a directory\n"));
        std::filesystem::remove(obstacle);
    }
}

TEST_F(Trimble, DebugLogIsWrittenOnlyOnRequest) {
    // Sets the variables just for the one run and removes them before returning, since the
    // environment belongs to the process and would affect the tests that follow.
    const auto output_with = [this](std::initializer_list<const char*> variables) {
        for (const char* name : variables) setenv(name, "1", 1);
        testing::internal::CaptureStdout();
        run(receiver + epochs(0, 8));
        for (const char* name : variables) unsetenv(name);
        return testing::internal::GetCapturedStdout();
    };
    EXPECT_EQ(output_with({}), "");
    EXPECT_THAT(output_with({"PELL_DEBUG"}), HasSubstr("* record 17 end\n"));
    // The debug variable alone writes to the standard output. The log file appears once the second
    // variable is set as well.
    EXPECT_FALSE(std::filesystem::exists(folder.path("LOG.TMP")));
    output_with({"PELL_DEBUG", "PELL_LOG"});
    const std::string log = read_file(folder.path("LOG.TMP"));
    EXPECT_THAT(log, testing::StartsWith("\n\n\nTrimble Decoder\n"));
    EXPECT_THAT(log, HasSubstr("--> FAILED\n*** Close "));

    // The folder blocks one of the temporary files, so the output must show the failed opening
    // with its name and mode.
    std::filesystem::create_directory(folder.path("TMP@@MET.TMP"));
    EXPECT_THAT(output_with({"PELL_DEBUG"}), testing::ContainsRegex("TMP@@MET.TMP. .w. -> [^\n]*\n--> FAILED"));
}

}  // namespace
