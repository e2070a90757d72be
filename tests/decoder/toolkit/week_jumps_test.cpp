// The orbits heard before an epoch move a recording's count on by a week only where they agree that it has.

#include "decoder/toolkit/week_jumps.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr double kEpochTime = 388800;  // s of the count's week

/// The satellites and told weeks of the orbits heard before each epoch, and the move that each epoch gets.
struct Case {
    const char* name;
    std::vector<std::vector<std::pair<int, int>>> heard;
    std::vector<int> moves;
};

TEST(WeekJumps, MoveTheCountOnlyWhereTheOrbitsAgree) {
    // clang-format off
    const Case cases[] = {
        {"AllTellOneWeek", {{{1, 950}, {2, 950}}, {}, {{3, 950}}}, {0, 0, 0}},
        {"AWeekLaterAfterAPause", {{{1, 950}, {2, 950}}, {}, {{1, 951}, {2, 951}, {3, 951}}, {{4, 950}}}, {0, 0, 1, 0}},
        {"TwoWeeksLater", {{{1, 950}}, {{1, 952}, {2, 952}}}, {0, 2}},
        {"OneDamagedOrbit", {{{1, 950}, {2, 950}}, {{3, 951}}}, {0, 0}},
        {"OneSatelliteTwice", {{{1, 950}, {2, 950}}, {{3, 951}, {3, 951}}}, {0, 0}},
        {"AFewStaleOrbits", {{{1, 949}, {2, 949}, {3, 950}, {4, 950}, {5, 950}}, {{1, 950}}}, {0, 0}},
        {"NoMajority", {{{1, 950}}, {{2, 951}, {3, 951}, {4, 950}, {5, 950}}}, {0, 0}},
    };
    // clang-format on
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        decoder::WeekJumps jumps;
        std::vector<int> moves;
        for (const auto& before_epoch : row.heard) {
            // Toe at the second that the epoch counts: each tells its own week.
            for (const auto& [prn, week] : before_epoch) jumps.hear(prn, {week, kEpochTime});
            moves.push_back(jumps.weeks_on(kEpochTime));
        }
        EXPECT_EQ(moves, row.moves);
    }
}

obs::ObsRecord epoch_at(double time, double ranges_m) {
    obs::ObsRecord epoch;
    epoch.time = time;
    for (int prn = 1; prn <= 5; ++prn) epoch.add(prn).code[0] = 2.0e7 + prn * ranges_m;
    return epoch;
}

// Orbits whose week cannot be told, as near the ends of a week, end the wait after a pause and move nothing, but where
// the codes showed the pause they leave the week that the codes tell.
TEST(WeekJumps, OrbitsThatTellNoWeekLeaveTheCodesToTellIt) {
    decoder::WeekJumps jumps;
    for (const int prn : {1, 2}) jumps.hear(prn, {950, kEpochTime});
    EXPECT_EQ(jumps.weeks_on(kEpochTime), 0);
    EXPECT_FALSE(jumps.pauses_before(epoch_at(kEpochTime, 0)));
    jumps.hear(3, {950, kEpochTime}, false);
    EXPECT_EQ(jumps.weeks_on(kEpochTime + 30), 0);
    EXPECT_TRUE(jumps.told());
    EXPECT_FALSE(jumps.pauses_before(epoch_at(kEpochTime + 30, 0)));
    EXPECT_EQ(jumps.weeks_on(kEpochTime + 60), 0);
    EXPECT_FALSE(jumps.told());

    EXPECT_TRUE(jumps.pauses_before(epoch_at(kEpochTime + 60, 3e5)));
    EXPECT_EQ(jumps.weeks_on(kEpochTime + 90), 0);
    EXPECT_FALSE(jumps.moved_by_codes());
    jumps.hear(4, {951, kEpochTime}, false);
    EXPECT_EQ(jumps.weeks_on(kEpochTime + 120), 1);
    EXPECT_TRUE(jumps.moved_by_codes());
}

// A pause lies where the seconds go back beyond what a block written twice does, skip on by more than the log's
// interval, or run on while the codes jump.
TEST(WeekJumps, PausesLieWhereTheTimesOrTheCodesShowThem) {
    // clang-format off
    const struct {
        const char* name;
        double time;
        double ranges_m;  ///< each satellite's range changes by its number times this
        bool pause;
    } cases[] = {
        {"TheNextEpoch", kEpochTime + 60, 100, false},
        {"AnEpochSkipped", kEpochTime + 90, 100, true},
        {"ABlockWrittenTwice", kEpochTime - 60, 100, false},
        {"BackByDays", kEpochTime - 2 * 86400, 100, true},
        {"OnWhileTheCodesJump", kEpochTime + 60, 3e5, true},
    };
    // clang-format on
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        decoder::WeekJumps jumps;
        EXPECT_FALSE(jumps.pauses_before(epoch_at(kEpochTime, 0)));
        EXPECT_FALSE(jumps.pauses_before(epoch_at(kEpochTime + 30, 0)));
        EXPECT_EQ(jumps.pauses_before(epoch_at(row.time, row.ranges_m)), row.pause);
    }
}

}  // namespace
