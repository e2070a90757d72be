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

}  // namespace
