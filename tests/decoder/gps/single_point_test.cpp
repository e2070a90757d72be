/*
 * Checks that a receiver's position and clock are found from the pseudoranges of one epoch, first
 * in a simulated sky and then on real recordings. The fixture stores ephemerides in the global
 * ephemeris_table and pseudoranges in an epoch record; ApproxPosition joins the two and writes the
 * place into the header. That position is also what a fix starts from, so tests set it back before
 * they solve again. Further tests spoil single satellites, ephemerides or the start and expect
 * either the same place or a failure.
 */
#include "decoder/gps/single_point.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "decoder/formats/rinex/rinex_decoder.h"
#include "decoder/gps/constants.h"
#include "decoder/gps/ephemeris_table.h"
#include "decoder/gps/simulated_ephemeris.h"
#include "decoder/toolkit/nav_reader.h"
#include "support/obs_content.h"
#include "support/real_stations.h"
#include "support/sky.h"

namespace decoder {
namespace {

// Starts each test with an intact epoch: every satellite in view has an ephemeris and a
// pseudorange, and the header holds the centre of the earth as its position. The members are
// initialised in the order of their declaration, and truth needs sky just as epoch needs header,
// so that order must stay.
class SinglePoint : public testing::Test {
protected:
    SinglePoint() {
        // The table is global and still holds what earlier tests stored.
        ephemeris_table = {};
        header.gps_week = static_cast<std::int16_t>(truth.week);
        header.position = {};
        epoch.time = truth.seconds;
        for (const support::Signal& signal : truth.signals) add(signal.prn);
    }

    // Gives a satellite both things a fix needs, so a test can break either one on its own.
    void add(int prn) {
        ephemeris_table.store(received(sky.orbit(prn, truth.time)));
        epoch.add(prn).code[0] = sky.observe(prn, truth.time).code[0];
    }

    // Solves from whatever position the header holds and leaves the new one there. Success means
    // less than 5 m from the true place.
    testing::AssertionResult finds_the_place() {
        if (!approx.from_epoch(epoch, header)) return testing::AssertionFailure() << "no fix";
        const double error = obs::distance(header.position, sky.position());
        return testing::AssertionResult(error < 5) << error << " m off";
    }

    const support::Sky sky;
    const support::SkyEpoch truth = sky.epoch(0);
    obs::OBSERVATION_HEADER header = support::sample_header();
    obs::ObsRecord epoch{header};
    ApproxPosition approx;
};

TEST_F(SinglePoint, FindsPlaceClockAndRangesFromTheCentreOfTheEarth) {
    // The flag alone takes the satellite out, though its pseudorange is good. Its range then stays
    // 0, and the others keep the index of their slot.
    epoch.slots[0].flags[0] = obs::kNoPhase;
    std::vector<double> ranges(epoch.slots.size());
    ASSERT_TRUE(approx.from_epoch_ranges(epoch, header, ranges));
    EXPECT_LT(obs::distance(header.position, sky.position()), 5);
    // The clock is held as a distance in metres.
    EXPECT_NEAR(approx.clock(), truth.clock * kSpeedOfLight, 10);
    EXPECT_EQ(ranges[0], 0);
    for (std::size_t i = 1; i < ranges.size(); ++i) EXPECT_NEAR(ranges[i], truth.signals[i].range, 15);
}

TEST_F(SinglePoint, LeavesOutWhatCannotBeUsed) {
    // The slots are named by index here, so this has to come before the insertion that shifts
    // them.
    epoch.slots[0].code[0] = 0;
    ephemeris_slot(epoch.slots[1].satellite) = {};
    // Twelve slots that cannot be used stand ahead of the good ones. They must not use up the
    // limit on satellites, or nothing would be left to solve with.
    epoch.slots.insert(epoch.slots.begin(), 12, {.satellite = 40, .code = {2e7}});
    header.position = {1e300, 0, 0};
    EXPECT_TRUE(finds_the_place());
}

TEST_F(SinglePoint, TakesTheFirstTwelve) {
    epoch.slots.clear();
    for (int prn = 1; prn <= 13; ++prn) add(prn);
    // The thirteenth pseudorange is 100 km too long; the fix has to rest on the twelve before it.
    epoch.slots.back().code[0] += 1e5;
    EXPECT_TRUE(finds_the_place());
}

TEST_F(SinglePoint, OneDamagedOrbitOrClockCostsNotTheFix) {
    ASSERT_GE(epoch.slots.size(), 6U);
    // A copy, since store() overwrites the entry. Each damage starts from it, so that they do not
    // add up.
    const BroadcastEphemeris intact = ephemeris_table.at(epoch.slots[2].satellite);
    const std::pair<const char*, void (*)(BroadcastEphemeris&)> damages[] = {
        {"an orbit 250 km ahead", [](BroadcastEphemeris& e) { e.m0 += 0.01; }},
        {"a clock 3000 km off", [](BroadcastEphemeris& e) { e.af0 += 0.01; }},
        // Plausible but wrong: the fix settles, with a scatter that intact pseudoranges do not hold.
        {"an orbit 10 km ahead", [](BroadcastEphemeris& e) { e.m0 += 4e-4; }},
        {"a clock 600 m off", [](BroadcastEphemeris& e) { e.af0 += 2e-6; }},
    };
    for (const auto& [what, damage] : damages) {
        BroadcastEphemeris damaged = intact;
        damage(damaged);
        ephemeris_table.store(damaged);
        header.position = {};
        EXPECT_TRUE(finds_the_place()) << what;
    }
}

TEST_F(SinglePoint, LeavingOneOutPrefersNoFitOfFourSatellites) {
    // A satellite without a clock counts among those of the epoch, but no fit takes it. With five others, leaving one
    // of them out leaves four, which match their ranges exactly whether the damaged one is among them or not.
    const struct {
        std::size_t satellites;
        std::size_t clockless;
        std::size_t damaged;
    } cases[] = {{6, 0, 5}, {6, 5, 4}, {6, 1, 0}, {7, 0, 6}, {7, 6, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.satellites << " satellites, " << c.clockless << " without a clock, "
                                        << c.damaged << " damaged");
        ASSERT_LE(c.satellites, truth.signals.size());
        ephemeris_table = {};
        epoch.slots.clear();
        for (std::size_t i = 0; i < c.satellites; ++i) add(truth.signals[i].prn);
        BroadcastEphemeris damaged = ephemeris_table.at(epoch.slots[c.damaged].satellite);
        damaged.m0 += 0.01;  // 250 km ahead
        ephemeris_table.store(damaged);
        obs::ObsRecord without_clockless = epoch;
        without_clockless.slots.erase(without_clockless.slots.begin() + static_cast<std::ptrdiff_t>(c.clockless));
        header.position = {};
        // The reference is the fix without the clockless satellite's slot, with the damaged one
        // still present.
        ASSERT_TRUE(ApproxPosition().from_epoch(without_clockless, header));
        const obs::Xyz expected = header.position;

        BroadcastEphemeris clockless = ephemeris_table.at(epoch.slots[c.clockless].satellite);
        // Clock terms that are all zero mark a satellite as having no clock.
        clockless.af0 = clockless.af1 = clockless.af2 = 0;
        ephemeris_table.store(clockless);
        header.position = {};
        ASSERT_TRUE(approx.from_epoch(epoch, header));
        EXPECT_LT(obs::distance(header.position, expected), 1e-3) << "a satellite that no fit takes changed the fix";
        // Of seven satellites six can be fitted. Leaving one out leaves five for four unknowns,
        // and the one redundant range shows which satellite is damaged. With six in the epoch only
        // agreement with the reference is asked for.
        const bool tells_the_damaged_one = c.satellites > 6;
        EXPECT_TRUE(!tells_the_damaged_one || obs::distance(header.position, sky.position()) < 15);
    }
}

TEST_F(SinglePoint, FailureLeavesTheHeaderAlone) {
    // Three ranges cannot give three coordinates and a clock.
    epoch.slots.resize(3);
    EXPECT_FALSE(approx.from_epoch(epoch, header));
    epoch.slots.push_back(epoch.slots.front());  // four ranges, and no geometry
    EXPECT_FALSE(approx.from_epoch(epoch, header));
    EXPECT_EQ(header.position, obs::Xyz{});

    PointSolution fix;
    EXPECT_EQ(SingleProc().solve({}, std::array{1, 2, 3}, std::array{2e7, 2e7, 2e7}, {}, fix), 1001);
}

TEST_F(SinglePoint, UsesAnEarlierFilesEphemeridesOnlyOnTheirDay) {
    ephemeris_table.begin_file();
    EXPECT_TRUE(finds_the_place());
    // The seconds still match, but the ephemerides are now a week away from the epoch.
    ++header.gps_week;
    EXPECT_FALSE(approx.from_epoch(epoch, header));
}

/// The epochs of a real RINEX observation file, and its navigation file's ephemerides in `ephemeris_table`.
support::ObsContent real_epochs(const std::filesystem::path& observations, const std::filesystem::path& navigation) {
    // Works on a copy in a scratch folder, because the converter puts its .OBS file next to its
    // input. The ephemerides are then chosen for the span from the start to the end of the
    // recording.
    const support::ScratchFolder folder;
    DecodeRun run(nullptr, nullptr, nullptr);
    RinexDecoder::rinex_to_obs({.path = folder.copy_in(observations.string())}, run);
    const support::ObsContent content = support::read_obs(folder.path(observations.stem().string() + ".OBS"));
    NearestEphemerides nearest;
    read_rinex_nav(navigation.string(), {content.header.gps_week, content.header.start},
                   {content.header.gps_week, content.header.end}, nearest);
    // Emptied so that no ephemeris of another recording can take part in a fix.
    ephemeris_table = {};
    for (const NearestEphemeris& best : nearest) ephemeris_table.store(best.ephemeris);
    return content;
}

TEST(RealRecording, EveryEpochFixesNearTheStation) {
    SKIP_WITHOUT_REAL_DATA();
    const support::ObsContent content =
        real_epochs(support::real_data("rinex/07590920.05o"), support::real_data("rinex/07590920.05n"));
    obs::OBSERVATION_HEADER header = content.header;
    for (const obs::ObsRecord& epoch : content.epochs) {
        // Each epoch has to start from the centre of the earth and not from the fix before it.
        header.position = {};
        ASSERT_TRUE(ApproxPosition().from_epoch(epoch, header));
        EXPECT_LT(obs::distance(header.position, content.header.position), 50);  // the atmosphere is not modelled
    }
}

// Intact pseudoranges hold no gross error, so no check for one may leave a satellite out: each fix is that of all
// of them, whole and with six satellites, where one left out leaves a single redundant one.
TEST(RealRecording, NoIntactSatelliteIsLeftOut) {
    SKIP_WITHOUT_REAL_DATA();
    const std::vector<support::RealStation> stations = support::real_stations();
    for (const auto& [observations, navigation] : stations) {
        const support::ObsContent content = real_epochs(observations, navigation);
        const std::vector<int> six = support::seen_most(content.epochs, 6);
        for (const bool only_six : {false, true}) {
            SCOPED_TRACE(observations.filename().string() + (only_six ? ", six satellites" : ", whole"));
            int fixed = 0;
            // Taken by value, since the slots are thinned out below and the recording is used
            // again for the next pass.
            for (obs::ObsRecord epoch : content.epochs) {
                if (only_six) {
                    std::erase_if(epoch.slots, [&](const obs::ObsSlot& slot) {
                        return std::ranges::find(six, slot.satellite) == six.end();
                    });
                }
                const GpsEpoch time{content.header.gps_week, epoch.time};
                std::vector<int> satellites;
                std::vector<double> pseudoranges;
                for (const obs::ObsSlot& slot : epoch.slots) {
                    // Picks the satellites that the fix may use: phase not flagged as missing, a
                    // pseudorange, and an ephemeris for this time, up to the limit. The two lists
                    // must stay parallel.
                    const bool usable = slot.flags[0] != obs::kNoPhase && slot.code[0] != 0 &&
                                        ephemeris_table.find(slot.satellite, time) != nullptr;
                    if (!usable || satellites.size() == MAX_VISIBLE_SAT) continue;
                    satellites.push_back(slot.satellite);
                    pseudoranges.push_back(slot.code[0]);
                }
                PointSolution all;
                // Solves directly with all of them as the reference. A result of 100 or more means
                // that there is none, and the epoch is passed over.
                if (SingleProc().solve({content.header.gps_week, epoch.time}, satellites, pseudoranges, {}, all) >=
                    100) {
                    continue;
                }
                obs::OBSERVATION_HEADER header = content.header;
                header.position = {};
                ASSERT_TRUE(ApproxPosition().from_epoch(epoch, header)) << epoch.time;
                EXPECT_LT(obs::distance(header.position, all.position), 1e-3) << "at " << epoch.time;
                ++fixed;
            }
            // Keeps the test from passing when every epoch was passed over.
            EXPECT_GT(fixed, 0);
        }
    }
    EXPECT_FALSE(stations.empty());
}

TEST(PositionPlausible, ExcludesBothLimits) {
    EXPECT_FALSE(DecoderTools::position_plausible({0, 3e6, 0}));
    // One metre sideways makes the distance from the centre sqrt(9e12 + 1), about 2e-7 m above the
    // lower limit, which a double still tells apart.
    EXPECT_TRUE(DecoderTools::position_plausible({1, 3e6, 0}));
    EXPECT_FALSE(DecoderTools::position_plausible({0, 0, -3e7}));
}

}  // namespace
}  // namespace decoder
