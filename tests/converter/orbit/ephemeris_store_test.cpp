/*
 * Checks which ephemerides the store accepts, in which order it hands them out, which one it
 * selects for an epoch, and how a broadcast week number is brought into the right cycle. A helper
 * fills in the fields that the store tests need and adds the ephemeris.
 */
#include "converter/orbit/ephemeris_store.h"

#include <gtest/gtest.h>

#include "converter/orbit/gps_time.h"

namespace converter {
namespace {

bool add(CEphemerisStore& store, int index, double toe, int week = 0, int health = 0) {
    CSvEphemeris ephemeris;
    ephemeris.sat_index = static_cast<std::uint16_t>(index);
    ephemeris.week = static_cast<std::uint16_t>(week);
    ephemeris.health = static_cast<std::uint16_t>(health);
    ephemeris.toe = toe;
    ephemeris.ref_time = gps_seconds(week, toe);
    return store.Add(ephemeris);
}

TEST(EphemerisStore, RefusesWhatItCannotUseAndWalksByTimeThenSatellite) {
    CEphemerisStore store;
    // The list is in the expected order, and the loop adds it shuffled. Times just 0.05 or 0.03 s
    // apart are kept because they belong to different satellites.
    const std::vector<std::pair<int, double>> sorted{{5, 0}, {2, 100}, {5, 100.05}, {9, 100.08}, {2, 7200}};
    for (const int k : {4, 2, 3, 0, 1}) EXPECT_TRUE(add(store, sorted[k].first, sorted[k].second));
    // This one and the next lie 0.05 s from an ephemeris that satellite index 2 already has, so
    // they count as repeats. The other two fail on a nonzero health and on an index beyond 31.
    EXPECT_FALSE(add(store, 2, 7200.05));
    EXPECT_FALSE(add(store, 2, 99.95));
    EXPECT_FALSE(add(store, 3, 0, 0, 1));
    EXPECT_FALSE(add(store, 32, 0));

    std::vector<std::pair<int, double>> walk;
    for (auto* e = store.GetFirst(); e != nullptr; e = store.GetNext(*e)) walk.emplace_back(e->sat_index, e->ref_time);
    EXPECT_EQ(walk, sorted);
    EXPECT_EQ(store.GetCount(), 5);
}

TEST(EphemerisStore, SwitchesJustAfterTheMidpoint) {
    CEphemerisStore store;
    for (const double toe : {7200, 0, 14400}) add(store, 3, toe);
    PerSatellite<CSvEphemeris> table{};
    table[4].valid = true;
    // The order of the steps matters, since the table carries the last choice into the next call.
    // Time 3600 is the midpoint between 0 and 7200 and still gives 0. The final step back to 10
    // keeps 14400.
    const std::pair<double, double> steps[] = {{10, 0}, {3600, 0}, {3601, 7200}, {20000, 14400}, {10, 14400}};
    for (const auto& [time, toe] : steps) {
        store.SelectForEpoch(time, table);
        EXPECT_EQ(table[3].toe, toe) << time;
    }
    // The store holds nothing for this satellite, so selection must clear the mark set above.
    EXPECT_FALSE(table[4].valid);
}

TEST(EphemerisStore, DatesAnEphemerisByTheEpochThatItIsLoggedBeside) {
    // The broadcast week repeats every 1024 weeks: 436 beside week 1460 becomes 436 + 1024. Beside
    // second 601000 of week 950, a toe of 0 is nearer as the start of week 951, 3800 s ahead, than
    // 601000 s back.
    const struct {
        int broadcast;
        double toe;
        int beside_week;
        double beside;
        int expected;
    } cases[] = {
        {950, 388800, 950, 388000, 950},
        {436, 388800, 1460, 388000, 1460},
        {1023, 597600, 2048, 100, 2047},
        {0, 7200, 1023, 604000, 1024},
        {1000, 7200, 5, 7000, 1000},  // no week lies before the first
        // The first of a week, sent in the last hours of the one before, and after them.
        {950, 0, 950, 601000, 951},
        {950, 0, 951, 1000, 951},
        {951, 0, 951, 1000, 951},
        {950, 0, 950, 200000, 950},
        // One that the receiver still held from the week before.
        {949, 86400, 950, 93600, 949},
    };
    for (const auto& c : cases) {
        CSvEphemeris ephemeris;
        ephemeris.week = static_cast<std::uint16_t>(c.broadcast);
        ephemeris.toe = c.toe;
        date_by_epoch(ephemeris, gps_seconds(c.beside_week, c.beside));
        EXPECT_EQ(ephemeris.week, c.expected) << c.broadcast << " at " << c.beside;
        EXPECT_EQ(ephemeris.ref_time, gps_seconds(c.expected, c.toe));
    }
}

}  // namespace
}  // namespace converter
