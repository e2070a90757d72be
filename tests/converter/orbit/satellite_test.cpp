/*
 * Compares computed satellite directions with those of the test simulator, and the atmospheric
 * delays with a published example. An orbit passes through encoder, decoder and Precompute before
 * a position is computed from it, and the direction is then taken from receiver to satellite. The
 * delays are also followed through a whole day to find jumps.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "converter/orbit/gps_time.h"
#include "converter/orbit/sat_atmosphere.h"
#include "converter/records/vbin_decoder.h"
#include "obs/geodesy.h"
#include "support/encoders/varnel_qtrn.h"

namespace converter {
namespace {

using obs::deg_to_rad;

TEST(SatelliteGeometry, MatchesTheSimulatorAcrossTheEndOfTheWeek) {
    // The receiver clock is held at zero, so the simulated ranges contain no receiver error.
    const support::Sky sky({.start = support::kWeek + 500, .clock_offset = 0, .clock_drift = 0});
    CGeoPosition receiver;
    receiver.SetXYZ(sky.position()[0], sky.position()[1], sky.position()[2]);
    PerSatellite<CSatAzEl> directions{};
    CSet seen;

    const std::vector<support::Signal> signals = sky.epoch(0).signals;
    for (const support::Signal& signal : signals) {
        const support::Orbit orbit = sky.orbit(signal.prn, sky.time_of(0));
        CSvEphemeris ephemeris;
        ASSERT_TRUE(
            CDecodeVBinGpsData().DecodeEphemeris(qtrn_ephemeris(support::QtrnLayout::kShortBlocks, orbit), ephemeris));
        ephemeris.Precompute();

        // In week 0, where a double resolves the time of transmission finely enough.
        CSatPosition satellite;
        // The position is wanted for the time of transmission: reception less the travel time,
        // which is range over the speed of light. Adding the satellite's clock error expresses it
        // in the satellite's own time.
        satellite.Compute(sky.time_of(0) - signal.range / support::kLightSpeed + signal.satellite_clock, ephemeris);
        EXPECT_NEAR(satellite.clock, signal.satellite_clock - orbit.tgd, 1e-12);

        CSatAzEl& direction = directions[signal.prn - 1];
        direction.Compute(receiver, satellite);
        EXPECT_NEAR(direction.range, signal.range, 0.005);
        EXPECT_NEAR(direction.elevation, deg_to_rad(signal.elevation_deg), 1e-4);
        EXPECT_NEAR(direction.azimuth, deg_to_rad(signal.azimuth_deg), 1e-4);
        seen.Add(signal.prn - 1);
    }
    // Directions are indexed from 0 and satellites numbered from 1, hence the added one.
    EXPECT_EQ(CSatAzEl::GetHighest(directions, seen) + 1,
              std::ranges::max(signals, {}, &support::Signal::elevation_deg).prn);
    EXPECT_EQ(CSatAzEl::GetHighest(directions, {}), CSet::kNone);
}

/// The worked example of Klobuchar (1987): 40 N, 100 W, azimuth 210, elevation 20, at 20:45 UT.
TEST(SatelliteAtmosphere, GivesThePublishedDelayAndFadesIntoTheNight) {
    CGeoPosition receiver;
    receiver.SetGeodetic(deg_to_rad(40), deg_to_rad(-100), 0);
    const CSatAzEl direction{.elevation = deg_to_rad(20), .azimuth = deg_to_rad(210)};
    const CIonoUtcData model{.alpha = {3.82e-8, 1.49e-8, -1.79e-7, 0}, .beta = {1.43e5, 0, -3.28e5, 1.13e5}};
    const auto at = [&](double seconds) {
        CSatAtmosphere delays;
        delays.Compute(gps_seconds(900, seconds), receiver, direction, model);
        return delays;
    };

    // 20:45 is 20 * 3600 + 45 * 60 = 74700 s.
    const CSatAtmosphere day = at(74700);
    EXPECT_NEAR(day.iono, 23.784, 0.01);
    // The delay at the zenith is 2.4644 m. Dividing by the sine of 20 degrees, 0.342, gives about
    // 7.2 m.
    EXPECT_NEAR(day.tropo, 2.4644 / std::sin(direction.elevation), 0.1);
    // The results are corrections to be added. The ionosphere delays the code and advances the
    // phase, so its sign differs between them, and on L2 it is about 1.65 times as large.
    EXPECT_DOUBLE_EQ(day.code_l1, -day.tropo - day.iono);
    EXPECT_DOUBLE_EQ(day.phase_l2, 1.65 * day.iono - day.tropo);

    double lowest = day.iono;
    for (double t = 0; t < 86400; t += 10) {
        // Neighbouring values 10 s apart may differ by 0.02 m at most, which would show a break
        // where the daytime curve meets the constant night value.
        ASSERT_NEAR(at(t).iono, at(t + 10).iono, 0.02) << t;
        lowest = std::min(lowest, at(t).iono);
    }
    // At night the model gives 5 ns, or 1.5 m, at the zenith. The slant factor for 20 degrees is
    // about 2.18, which makes 3.26 m.
    EXPECT_NEAR(lowest, 3.26, 0.2);
}

}  // namespace
}  // namespace converter
