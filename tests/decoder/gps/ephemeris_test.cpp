/*
 * Checks the GPS orbit arithmetic against a simulated sky whose true positions, clocks and ranges
 * are known. An orbit is packed into subframes, decoded by received(), and then either evaluated
 * directly or stored in an ephemeris table, where the range functions find it by satellite number.
 * The range test works on the global ephemeris_table and light_time_cache, so each satellite is
 * stored before its range is asked for. The table tests use a table of their own.
 */
#include <limits>

#include <gtest/gtest.h>

#include "decoder/gps/constants.h"
#include "decoder/gps/ephemeris_table.h"
#include "decoder/gps/octant.h"
#include "decoder/gps/satellite_range.h"
#include "decoder/gps/simulated_ephemeris.h"
#include "obs/header.h"
#include "support/sky.h"

namespace decoder {
namespace {

TEST(Octant, AgreesWithTheLibraryAllRound) {
    for (double angle = -20; angle < 20; angle += 0.0913) {
        EXPECT_NEAR(sincos_octant(angle).sin, std::sin(angle), 1e-15) << angle;
        EXPECT_NEAR(cossin_octant(angle).cos, std::cos(angle), 1e-15) << angle;
    }
}

TEST(BroadcastEphemeris, FollowsTheSimulatedOrbitAcrossTheEndOfTheWeek) {
    for (int prn = 1; prn <= 32; ++prn) {
        const support::Orbit orbit = support::broadcast_orbit(prn, 950, 604000);
        BroadcastEphemeris ephemeris = received(orbit);
        for (const double since_toe : {-7000.0, 0.0, 5000.0}) {
            // The week stays 0 and the seconds wrap: with a toe of 604000, 5000 s later is 609000
            // - 604800 = 4200. The ephemeris must therefore take time differences across the end
            // of the week, or the satellite would be placed almost a week away.
            const GpsEpoch time{0, std::fmod(orbit.toe + since_toe, obs::kSecondsPerWeek)};
            const support::Orbit::State truth = orbit.state(since_toe);
            EXPECT_NEAR(ephemeris.clock_offset(time) + ephemeris.relativistic(time), truth.clock, 1e-13);
            const SatelliteState state = ephemeris.position_velocity(time);
            EXPECT_LT(obs::distance(state.position, truth.position), 1e-3);
            for (std::size_t k = 0; k < 3; ++k) {
                // A central difference over 0.1 s, in which a constant acceleration cancels out.
                const double step =
                    orbit.state(since_toe + 0.05).position[k] - orbit.state(since_toe - 0.05).position[k];
                EXPECT_NEAR(state.velocity[k], step / 0.1, 1e-5);
            }
        }
    }
}

TEST(BroadcastEphemeris, ClockAndValidity) {
    BroadcastEphemeris ephemeris;
    ephemeris.toc = 100;
    ephemeris.af1 = 2;
    ephemeris.af2 = 3;
    // Ten seconds after toc, with af0 still 0, the offset is 2 * 10 + 3 * 10 * 10 = 320 and its
    // rate 2 + 2 * 3 * 10 = 62.
    EXPECT_EQ(ephemeris.clock_offset({0, 110}), 320);
    EXPECT_EQ(ephemeris.clock_drift({0, 110}), 62);

    ephemeris.a = 2.656e7;
    ephemeris.ura = 8;
    // Health does not start out as 0, so an ephemeris counts as unusable until a message has set
    // it. A ura of 8 still passes, 9 does not.
    EXPECT_FALSE(ephemeris.is_valid());
    ephemeris.health = 0;
    EXPECT_TRUE(ephemeris.is_valid());
    ephemeris.ura = 9;
    EXPECT_FALSE(ephemeris.is_valid());
}

TEST(SatelliteRange, MatchesWhatTheReceiverMeasures) {
    const support::Sky sky({.clock_drift = 0});
    const support::SkyEpoch epoch = sky.epoch(0);
    const GpsEpoch time{epoch.week, epoch.seconds};
    for (const support::Signal& signal : epoch.signals) {
        ephemeris_table.store(received(sky.orbit(signal.prn, epoch.time)));
        // Must leave no trace in the cached terms.
        transmit_range(std::numeric_limits<double>::quiet_NaN(), sky.position(), signal.prn, time);

        const auto seen = transmit_range_corrected(signal.code[0], sky.position(), signal.prn, time);
        ASSERT_TRUE(seen);
        EXPECT_NEAR(seen->range, signal.range - 0.886, 1e-3);
        EXPECT_NEAR(seen->clock_offset + seen->relativistic, signal.satellite_clock, 1e-13);
        EXPECT_NEAR(obs::rad_to_deg(std::asin(seen->elevation_sine)), signal.elevation_deg, 0.2);
        EXPECT_NEAR(light_time_cache[signal.prn], signal.range / kSpeedOfLight, 1e-7);
        // A positive Doppler shift means that the satellite approaches, hence the minus sign.
        EXPECT_NEAR(transmit_range_rate(signal.code[0], sky.position(), signal.prn, time)->range_rate,
                    -signal.doppler[0] * kL1Wavelength, 0.03);
    }
    for (const int satellite : {0, 65}) EXPECT_FALSE(transmit_range_corrected(2e7, sky.position(), satellite, time));
}

TEST(EphemerisTable, NumbersOutOfRange) {
    EphemerisTable table;
    EXPECT_EQ(&table.claim(70), &table.claim(36));
    // Numbers that have no place of their own share one entry, so writing through it must not
    // reach satellite 1.
    table.claim(-3).prn = 1;
    EXPECT_FALSE(table.store(BroadcastEphemeris()));
    EXPECT_EQ(table.at(1).prn, 0);
}

TEST(EphemerisTable, WhatAnEarlierFileLeftServesOnlyItsDay) {
    EphemerisTable table;
    const support::Orbit orbit = support::broadcast_orbit(7, 950, 604000);
    table.store(received(orbit));
    EXPECT_TRUE(table.find(7, {obs::kUnsetWeek, 0})) << "the file's own always serves";

    table.begin_file();
    EXPECT_FALSE(table.has_own(7));
    EXPECT_TRUE(table.find(7, {950, orbit.toe - 20000}));
    // Week 951 at 3000 s is 3800 s after a toe of 604000 in week 950, so the age has to be counted
    // across the weeks.
    EXPECT_TRUE(table.find(7, {951, 3000}));
    EXPECT_FALSE(table.find(7, {950, orbit.toe - obs::kSecondsPerDay}));
    // The same second of the week, but a whole week later: comparing the seconds alone would
    // accept it.
    EXPECT_FALSE(table.find(7, {951, orbit.toe}));
    EXPECT_FALSE(table.find(7, {obs::kUnsetWeek, orbit.toe}));

    EXPECT_EQ(table.claim(7).a, 0) << "nothing of the old one may mix into the new";
    EXPECT_TRUE(table.has_own(7));
}

}  // namespace
}  // namespace decoder
