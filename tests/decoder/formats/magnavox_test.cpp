/*
 * Builds Magnavox logs as strings, from a simulated sky or from a real station's hour, runs them
 * through a FakeHost and reads back the observation and navigation files it produces. Observations
 * come as binary blocks or as text records, and ephemerides and position records are joined to
 * them in whatever order a test is about. Seconds in a log start again each week, so the week has
 * to come from the ephemerides, and a log without any is refused. The fixture's helpers read its
 * current sky, so a test that needs another sky assigns it before it builds a log. The last test
 * uses real orbits, moved on in time, to imitate a receiver that restarts after a pause.
 */
#include "support/encoders/magnavox.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/real_stations.h"
#include "support/scratch_folder.h"

namespace {

namespace magnavox = support::magnavox;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Places a log whose ephemerides are too few for a fix.
const std::string kPosition = "   8 1.0 45 30.0 7 15.0 100.5\r\n";

class Magnavox : public testing::Test {
protected:
    // The log keeps one file name throughout, which the header test relies on. The checks here are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    support::ObsContent decode(const std::string& log) {
        EXPECT_EQ(host.run(folder.write("longer_name.log", log)), 0);
        return support::read_obs(host.only());
    }

    std::vector<magnavox::Channel> channels(int index) const {
        std::vector<magnavox::Channel> all;
        for (const support::Signal& signal : sky.epoch(index).signals) all.push_back({true, signal});
        return all;
    }

    /// Enough of them make a file that is worth keeping.
    std::string blocks(int from, int to, std::int64_t clock_error_ms = 0) const {
        // The range is half open: blocks(0, 8) holds epochs 0 to 7, and blocks(3, 4) is a single
        // block.
        std::string log;
        for (int i = from; i < to; ++i) log += magnavox::block(sky.epoch(i).seconds, channels(i), clock_error_ms);
        return log;
    }

    // The signals are those of epoch 0 whatever the time, so text epochs differ in their time
    // alone.
    std::string text_epoch(double time) const {
        std::string log;
        for (const support::Signal& signal : sky.epoch(0).signals) log += magnavox::text_record(time, signal);
        return log;
    }

    std::string text_epochs(const std::vector<double>& times) const {
        std::string log;
        for (const double time : times) log += text_epoch(time);
        return log;
    }

    /// What dates a log and lets its position be fixed: an ephemeris of each satellite.
    std::string ephemerides() const {
        std::string log;
        for (const support::Signal& signal : sky.epoch(0).signals) {
            log += magnavox::ephemeris(sky.orbit(signal.prn, sky.time_of(0)));
        }
        return log;
    }

    support::ScratchFolder folder;
    support::FakeHost host;
    // Six satellites in every epoch; the flags, slot counts and satellite counts expected below
    // rest on this number.
    support::Sky sky{{.channels = 6}};
};

TEST_F(Magnavox, HeaderOfALogAndTheFailureOfOneWithoutEphemerides) {
    host.data.height_type = HEIGHT_SLOPE;
    // The blank line, the rubbish and the record of unknown number 999 have to be passed over
    // before the first ephemeris.
    const support::ObsContent content = decode("\r\nrubbish\r\n 999 other\r\n" + ephemerides() + blocks(0, 8));
    const obs::OBSERVATION_HEADER& header = content.header;
    EXPECT_EQ(header.receiver_type.view(), "MX4200");
    EXPECT_EQ(header.num_channels, 6);
    EXPECT_THAT(header.decode_pgm, ElementsAre('M', 'X', 1, 0));
    // The names are cut to fit their fields: 8 characters of the point number, 13 of the file name
    // and 4 of the site.
    EXPECT_EQ(header.long_point_number.view(), "longer_n");
    EXPECT_EQ(header.orig_filename.view(), "longer_name.l");
    EXPECT_EQ(header.ident, 0);
    EXPECT_EQ(header.gps_week, 950);
    // The log has no position record, so this position can only be worked out from the ephemerides
    // and the codes.
    EXPECT_LT(obs::distance(header.position, sky.position()), 100);
    EXPECT_EQ(content.epochs[0].site.view(), "long");
    EXPECT_THAT(host.progress_texts, Contains("MX4200 -> OBS  longer_n "));

    // The same blocks without ephemerides. The host is called directly because decode() expects a
    // success and one file.
    host.run(folder.write("longer_name.log", blocks(0, 8)));
    EXPECT_THAT(host.messages, ElementsAre("No GPS week: the recording cannot be dated: longer_name.log holds no GPS "
                                           "ephemeris\n"));
    EXPECT_THAT(host.produced, IsEmpty());
}

TEST_F(Magnavox, ChannelStatesOfBlocks) {
    // Channels 0, 1 and 4 are to be dropped, for their status, their validity and a satellite
    // number above 32. Channels 2, 3 and 5 remain, as slots 0, 1 and 2 of the epoch.
    std::vector<magnavox::Channel> odd = channels(1);
    odd[0].status = 0;
    odd[1].valid = false;
    odd[2].lock = 7;
    odd[3].lock = 8;
    odd[3].status = 1;
    odd[4].signal.prn = 33;
    std::string bad_check = blocks(3, 4);
    bad_check[40] ^= 1;
    // Of the ten blocks eight remain: the one with a flipped bit and the one timed 0 are dropped.
    // Epoch 4 of the sky therefore becomes epoch 3 of the file.
    const support::ObsContent content =
        decode(ephemerides() + blocks(0, 1) + magnavox::block(sky.time_of(1), odd) + blocks(2, 3) + bad_check +
               magnavox::block(0, channels(4)) + blocks(4, 9));
    const auto flags = [&](std::size_t epoch) {
        std::string text;
        for (const obs::ObsSlot& slot : content.epochs.at(epoch).slots) text += std::to_string(slot.flags[0]);
        return text;
    };
    // A flag of 1 marks a carrier that does not run on from the epoch before. All six start so. In
    // the second epoch a lock of 7 sets the flag and a lock of 8 does not. In the third, channels
    // 0, 1 and 4 are flagged as they come back. The two dropped blocks before the fourth break no
    // carrier.
    EXPECT_THAT((std::vector{flags(0), flags(1), flags(2), flags(3)}),
                ElementsAre("111111", "100", "110010", "000000"));
    EXPECT_EQ(content.epochs.size(), 8U);
    EXPECT_EQ(content.epochs[3].time, sky.time_of(4));

    // Slot 1 is channel 3, whose status of 1 takes half a cycle from the carrier. The signal
    // strength is stored as 8 for each unit above 25, so 45 would become 160.
    const obs::ObsSlot& half_cycle = content.epochs[1].slots[1];
    EXPECT_NEAR(half_cycle.carrier[0], odd[3].signal.carrier[0] - 0.5, 0.01);
    EXPECT_EQ(half_cycle.snr[0], 8 * std::lround(odd[3].signal.snr[0] - 25));
}

TEST_F(Magnavox, ClockFarFromGpsTimeIsTakenOut) {
    // The receiver's week ends 20 s into the log, and that of the satellites 10 s later.
    sky = support::Sky({.start = support::kWeek - 30, .channels = 6});
    const support::ObsContent content = decode(ephemerides() + blocks(0, 9, 10'001));
    ASSERT_EQ(content.epochs.size(), 9U);
    for (int i = 0; i < 9; ++i) {
        // Whatever is taken from the code must be taken from the time.
        const double code = content.epochs[i].slots[0].code[0];
        // Left in the code, the clock error of 10.001 s would be about 3e9 m; the limit of 1e6 m
        // is some 3.3 ms of light.
        EXPECT_LT(std::abs(code), 1e6);
        // Time less code over the speed of light is the moment of transmission, which no receiver
        // clock can change. Taking 1 ms from the time must take 299792.458 m from the code. The
        // tolerance of 1e-9 s is about 0.3 m.
        EXPECT_NEAR(content.epochs[i].time - code / support::kLightSpeed,
                    sky.time_of(i) - sky.epoch(i).signals[0].code[0] / support::kLightSpeed, 1e-9);
    }
}

TEST_F(Magnavox, TextRecordFields) {
    // Two of the four records survive: satellite 33 is out of range, and the record of satellite 8
    // lacks its last number.
    const support::ObsContent content = decode(ephemerides() +
                                               "   1 3  7 100000 99930 1000 20 128 0 40 +\n"
                                               "   1 4 33 100000 99930 1000 20 128 0 40\n"
                                               "   1 5  8 100000 99930 1000 20 128 0\n"
                                               "   1 6  9 100000 99930 1000 20 128 0 57\n" +
                                               text_epochs({101, 102, 103, 104, 105}));
    const std::vector<obs::ObsSlot>& slots = content.epochs[0].slots;
    ASSERT_EQ(slots.size(), 2U);
    // 100000 less 99930 is 70 ms, the 0.07 s of travel. From it come off 1000 + 20 + 128/256 =
    // 1020.5 wavelengths.
    EXPECT_NEAR(slots[0].code[0], 0.07 * support::kLightSpeed - 1020.5 * support::kWavelength[0], 1e-6);
    // The carrier is -(1000 + 128/256) = -1000.5 cycles, and the record that ends in a plus sign
    // has half a cycle more taken off. A strength of 40 gives 8 * (40 - 25) = 120; 57 would give
    // 256, and 0 is expected for it.
    EXPECT_EQ(std::tuple(slots[0].satellite, slots[0].carrier[0], slots[0].snr[0]), std::tuple(7, -1001, 120));
    EXPECT_EQ(std::tuple(slots[1].satellite, slots[1].carrier[0], slots[1].snr[0]), std::tuple(9, -1000.5, 0));
}

TEST_F(Magnavox, TextEpochsCloseTogetherAndStrayTimes) {
    std::string with_strays = text_epoch(104);
    const std::size_t line = with_strays.find('\n') + 1;
    // The later place is filled first, so that the second insertion still finds its own offset.
    // The epoch at 104 then has a record timed 9104 after its first line and one timed 3 after its
    // fourth, and must still come out whole.
    with_strays.insert(4 * line, text_epoch(3).substr(0, line)).insert(line, text_epoch(9104).substr(0, line));
    const support::ObsContent content =
        decode(ephemerides() + text_epochs({100, 101, 101.05, 102, 102.1}) + with_strays + text_epochs({50, 105}));
    // Epochs 0.05 s apart become one, at the later time, while those 0.1 s apart stay two. The
    // epoch at 50, which goes back in time, is dropped.
    EXPECT_THAT(content.times(), ElementsAre(100, 101.05, 102, 102.1, 104, 105));
    for (const obs::ObsRecord& epoch : content.epochs) EXPECT_EQ(epoch.num_sats(), 6);
}

TEST_F(Magnavox, FirstPositionRecordGoesIntoTheHeader) {
    // The first record 8 has no height and is ignored, so the header takes the next one, though it
    // comes after the blocks. Degrees and minutes share a sign: -45 30.0 is -45.5 degrees.
    const support::ObsContent content = decode(ephemerides() + "   8 1.0 1 2.0 3 4.0\r\n" + blocks(0, 8) +
                                               "   8 1.0 -45 30.0 7 15.0 100.5\r\n   9 2.0 -0 30.0 -8 6.0 0\r\n");
    ASSERT_EQ(content.positions.size(), 2U);
    EXPECT_LT(obs::distance(content.positions[0].xyz, obs::geodetic_to_xyz({-45.5, 7.25, 100.5})), 1e-6);
    EXPECT_LT(obs::distance(content.positions[1].xyz, obs::geodetic_to_xyz({0.5, -8.1, 0})), 1e-6);
    EXPECT_EQ(content.header.position, content.positions[0].xyz);
}

TEST_F(Magnavox, OnlyWholeEphemeridesOfASatelliteAreWritten) {
    const std::string whole = magnavox::ephemeris(sky.orbit(5, sky.time_of(0)));
    // Everything from record 201 on, without what comes before it, so that nothing tells whose
    // subframes they are.
    const std::string subframes = whole.substr(whole.find(" 201"));
    const std::string unreadable = std::string(whole).replace(whole.find(" 202") + 20, 1, "x");
    // Only the whole ephemeris counts. Subframes without a start, before or after it, those begun
    // for satellite 0 and the set with an unreadable digit must add nothing.
    decode(kPosition + subframes + blocks(0, 8) + whole + subframes + " 200 0\r\n" + subframes + unreadable);
    const std::string navigation = support::read_file(host.only(".98N"));
    // Three lines of header and the eight lines of a single RINEX navigation record.
    EXPECT_EQ(std::count(navigation.begin(), navigation.end(), '\n'), 3 + 8);
}

TEST_F(Magnavox, WeekComesFromAnEphemerisOfEitherSideOfItsEnd) {
    // Both times count from the start of week 950, which lasts 604800 s. 611000 is 6200 s into
    // week 951, and -3000 lies in week 949, yet the observations belong to week 950 each time.
    const struct { double start, ephemeris_time; } cases[] = {{604000, 611000}, {100, -3000}, {100, 4000}};
    for (const auto& c : cases) {
        sky = support::Sky({.start = c.start, .channels = 6});
        const std::string ephemeris = magnavox::ephemeris(sky.orbit(5, c.ephemeris_time));
        EXPECT_EQ(decode(kPosition + ephemeris + blocks(0, 8)).header.gps_week, 950);
        EXPECT_EQ(decode(kPosition + blocks(0, 8) + ephemeris).header.gps_week, 950);
    }
}

TEST_F(Magnavox, StrayEpochMovesNeitherTheWeekNorThePosition) {
    // Nine blocks, of which the first or the last is recorded 10 days off, with the ephemerides before or after them.
    constexpr double kTenDays = 10 * 86400;
    // In the first case the stray is at 388800 + 864000 = 1252800 s, which is 43200 s into the
    // second week after; in seconds of the week it seems to lie before the epochs that follow it.
    const struct {
        double start;
        int stray;
        double error;
        bool ephemerides_first;
    } cases[] = {{388800, 0, kTenDays, true}, {388800, 8, kTenDays, false}, {100, 8, -kTenDays, false}};
    for (const auto& c : cases) {
        sky = support::Sky({.start = c.start, .channels = 6, .stray = c.stray, .stray_error = c.error});
        // Ephemerides that come last can fix no position.
        const std::string log =
            c.ephemerides_first ? ephemerides() + blocks(0, 9) : kPosition + blocks(0, 9) + ephemerides();
        const support::ObsContent content = decode(log);
        EXPECT_EQ(content.header.gps_week, 950) << c.start << " " << c.stray;
        // In the other cases the position comes from kPosition, which has nothing to do with the
        // sky's.
        if (c.ephemerides_first) {
            EXPECT_LT(obs::distance(content.header.position, sky.position()), 100);
        }
        EXPECT_EQ(content.epochs.size(), 8U);
        EXPECT_THAT(host.warnings, ElementsAre(HasSubstr("a stray at")));
    }
}

TEST_F(Magnavox, WeekIsWhatMostEphemeridesTellAndTheOthersAreLeftOut) {
    decode(ephemerides() + blocks(0, 8));
    const std::string navigation = support::read_file(host.only(".98N"));
    // One ephemeris of a wrong week stands against six of the right one. It is of a satellite that
    // has a good ephemeris too, so the navigation file must match that of the undamaged log
    // exactly, whichever comes first.
    support::Orbit stray = sky.orbit(sky.epoch(0).signals[0].prn, sky.time_of(0));
    for (const int week : {949, 951}) {
        stray.week = week;
        const std::string damaged = magnavox::ephemeris(stray);
        for (const std::string& log :
             {damaged + ephemerides() + blocks(0, 8), ephemerides() + blocks(0, 8) + damaged}) {
            EXPECT_EQ(decode(log).header.gps_week, 950) << week;
            EXPECT_EQ(support::read_file(host.only(".98N")), navigation) << week;
        }
    }
}

}  // namespace

namespace {

/// The same orbit, broadcast and referred to `seconds` later.
support::Orbit moved_on(support::Orbit orbit, double seconds) {
    // The sums run in seconds from week 0, so that a shift may cross any number of weeks. The new
    // week is that of toe, and toc is counted from the same week.
    const double toe = orbit.week * support::kWeek + orbit.toe + seconds;
    const double toc = orbit.week * support::kWeek + orbit.toc + seconds;
    const double sent = orbit.sent_week() * support::kWeek + orbit.sent + seconds;
    orbit.week = static_cast<int>(std::floor(toe / support::kWeek));
    orbit.toe = toe - orbit.week * support::kWeek;
    orbit.toc = toc - orbit.week * support::kWeek;
    const double sent_week = std::floor(sent / support::kWeek);
    orbit.sent = sent - sent_week * support::kWeek;
    // With toe 172800, sent at 169200 and a shift of 432000, toe becomes 0 of the next week while
    // the sending, at 601200, stays in the week before.
    orbit.is_sent_the_week_before = sent_week < orbit.week;
    return orbit;
}

/// A real station's hour, logged as text records or as blocks of 12 channels, with the second half `pause` seconds
/// later. Each half has the orbits of its time, those of the second half logged after `orbits_after` of its epochs, as
/// where a receiver starts again and collects them anew.
std::string restarted_log(const support::ObsContent& content, const std::vector<support::Orbit>& orbits, double pause,
                          std::size_t orbits_after, bool in_blocks) {
    const std::size_t half = content.epochs.size() / 2;
    const auto orbits_of = [&](double shift) {
        std::string text;
        for (const support::Orbit& orbit : orbits) text += magnavox::ephemeris(moved_on(orbit, shift));
        return text;
    };
    std::string log = orbits_of(0);
    for (std::size_t index = 0; index < content.epochs.size(); ++index) {
        const double shift = index < half ? 0 : pause;
        // With orbits_after 0 the new orbits come before the first epoch after the pause; with 5,
        // five epochs come before them.
        if (index == half + orbits_after) log += orbits_of(shift);
        const obs::ObsRecord& epoch = content.epochs[index];
        // The log states only seconds of the week, so a pause of 7, 14 or 21 days leaves no trace
        // in its times.
        const double seconds = std::fmod(epoch.time + shift, support::kWeek);
        std::vector<magnavox::Channel> channels(12);
        for (std::size_t i = 0; i < epoch.slots.size() && i < channels.size(); ++i) {
            const obs::ObsSlot& slot = epoch.slots[i];
            // A slot without a code or a carrier leaves its channel as it was made; slots beyond
            // the twelfth are not logged.
            if (slot.code[0] == 0 || slot.carrier[0] == 0) continue;
            support::Signal signal{.prn = slot.satellite};
            signal.code[support::kL1] = slot.code[0];
            signal.carrier[support::kL1] = slot.carrier[0];
            signal.snr[support::kL1] = 45;
            channels[i] = {true, signal};
            if (!in_blocks) log += magnavox::text_record(seconds, signal);
        }
        if (in_blocks) log += magnavox::block(seconds, channels);
    }
    return log;
}

// Before the orbits after the pause come, the epochs that a restarted receiver logs take the week that they tell.
TEST(MagnavoxRestart, EveryEpochOfARealHourKeepsItsTimeAcrossAPause) {
    SKIP_WITHOUT_REAL_DATA();
    const auto stations = support::real_stations();
    const auto station = std::ranges::find_if(
        stations, [](const support::RealStation& s) { return s.observations.filename() == "bahr1620.04o"; });
    // Must stop the test here, since the iterator is dereferenced next.
    ASSERT_NE(station, stations.end());
    const support::ScratchFolder folder;
    support::FakeHost reader;
    ASSERT_EQ(reader.run(folder.copy_in(station->observations.string())), 0);
    const support::ObsContent content = support::read_obs(reader.only());
    // The orbit nearest the hour of each satellite that the receiver tracked.
    std::map<int, support::Orbit> nearest;
    const double middle = content.epochs[content.epochs.size() / 2].time;
    const std::vector<int> tracked = support::seen_most(content.epochs, 32);
    for (const support::Orbit& orbit : support::real_orbits(station->navigation)) {
        if (std::ranges::find(tracked, orbit.prn) == tracked.end()) continue;
        // Where the satellite already has an orbit, emplace changes nothing and place points to
        // the one held. A healthy orbit replaces it only if strictly nearer, so the first of two
        // equally near stays. The distance is in toe alone, without the week.
        const auto [place, is_new] = nearest.emplace(orbit.prn, orbit);
        if (orbit.health == 0 && std::abs(orbit.toe - middle) < std::abs(place->second.toe - middle)) {
            place->second = orbit;
        }
    }
    std::vector<support::Orbit> orbits;
    for (const auto& [prn, orbit] : nearest) orbits.push_back(orbit);

    constexpr double kDay = 86400;
    for (const bool in_blocks : {false, true}) {
        for (const double days : {5.0, 7.0, 8.0, 14.0, 21.0}) {
            for (const std::size_t orbits_after : {0, 1, 5, 11}) {
                SCOPED_TRACE(std::to_string(days) + " days, orbits after " + std::to_string(orbits_after) + " epochs" +
                             (in_blocks ? ", in blocks" : ""));
                // A new host for each log keeps the warnings and files of one combination out of
                // the next.
                support::FakeHost host;
                const std::string log = restarted_log(content, orbits, days * kDay, orbits_after, in_blocks);
                EXPECT_EQ(host.run(folder.write("restart.log", log), DT_MAGNAVOX_MX9000), 0);
                std::vector<double> times;  // from the start of the recording's week
                for (const std::string& path : host.produced_ending(".obs")) {
                    const support::ObsContent decoded = support::read_obs(path);
                    for (const obs::ObsRecord& epoch : decoded.epochs) {
                        times.push_back((decoded.header.gps_week - content.header.gps_week) * support::kWeek +
                                        epoch.time);
                    }
                }
                // The loop below pairs epochs by index, so the counts must agree first; continue
                // lets the other combinations still run.
                if (times.size() != content.epochs.size()) {
                    ADD_FAILURE() << times.size() << " epochs written; " << testing::PrintToString(host.warnings);
                    continue;
                }
                // Across whole weeks the times and the codes run on as if there were no pause: only the orbits show
                // it, and the epochs before them may be a week off, as a warning says.
                const bool doubted = !host.warnings.empty();
                EXPECT_THAT(host.warnings, testing::Each(HasSubstr("may be a week off")));
                for (std::size_t index = 0; index < times.size(); ++index) {
                    const double shift = index < content.epochs.size() / 2 ? 0 : days * kDay;
                    const double error = times[index] - content.epochs[index].time - shift;
                    // The remainder is near 0 for an error of any whole number of weeks, such as
                    // -604800 s. That is accepted only with a warning and for pauses of 7, 14 and
                    // 21 days; after 5 or 8 days each epoch must be within 1 ms.
                    const bool is_off =
                        std::abs(std::remainder(error, support::kWeek)) < 1e-3 && doubted && std::fmod(days, 7) == 0;
                    EXPECT_TRUE(std::abs(error) < 1e-3 || is_off) << index << " is off by " << error << " s";
                }
            }
        }
    }
}

}  // namespace
