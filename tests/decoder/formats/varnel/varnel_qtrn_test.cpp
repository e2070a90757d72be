/*
 * Encodes simulated skies in several layouts, converts them with the fake host and compares the
 * files it writes with the sky they came from. The host holds the messages, warnings and produced
 * files of a run, so a test runs it before looking at them. The second half does the same with
 * real stations: a first run reads the station's codes and phases, vbin_of encodes them anew, and
 * a second run converts that recording. The other helpers decide which satellites must survive the
 * round trip.
 */
#include "support/encoders/varnel_qtrn.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/real_stations.h"
#include "support/scratch_folder.h"
#include "support/truth.h"

namespace {

using support::QtrnLayout;

using testing::ElementsAre;

class VarnelBridge : public testing::Test {
protected:
    // The result of the run is not checked here, which lets the test that expects a failure use
    // the same helper. Folder and host last for the whole test, so a second call finds the outputs
    // of the first still in place.
    void decode(QtrnLayout layout, int channels = 9) {
        const support::Sky sky = support::vbin_long_format().sky({.epochs = 20, .channels = channels});
        folder.write("roof.raw", qtrn_recording(sky, layout));
        host.run("roof.raw");
    }

    support::ScratchFolder folder;
    support::FakeHost host;
};

// Both recordings hold the same sky under the same name, so only the layout can tell the formats
// apart. The second run takes the letter B, because the files with A are still in the folder.
TEST_F(VarnelBridge, TellsTheFormatsApartAndNamesTheOutputs) {
    decode(QtrnLayout::kShortBlocks);
    EXPECT_EQ(support::read_obs(host.only()).header.receiver_type.view(), "VARNEL VBIN");
    EXPECT_THAT(host.progress_texts.front(), testing::MatchesRegex("VARNEL -> OBS  .*roof.raw"));
    EXPECT_EQ(host.progress_texts.back(), host.progress_texts.front());
    decode(QtrnLayout::kFixedColumn);
    EXPECT_EQ(support::read_obs(host.only()).header.receiver_type.view(), "VARNEL VVAR");
    EXPECT_THAT(folder.names(), testing::UnorderedElementsAre("roof.raw", "roof085A.OBS", "roof085A.98N",
                                                              "roof085B.OBS", "roof085B.98N"));
}

// The stray stands first, in the middle and last, since an epoch at either end has a neighbour on
// one side only. The warning gives the stray's own wrong time: at 5 s between epochs, index 10 is
// 50 s after the start and index 19 is 95 s, or 1 min 35 s.
TEST_F(VarnelBridge, LeavesOutAStrayEpochAndTellsItsTime) {
    // Ten days are 10 * 86400 s. That is more than a week, so the stray has a wrong GPS week as
    // well as a wrong second of the week.
    constexpr double kTenDays = 864000;
    const struct {
        QtrnLayout layout;
        int stray;
        double error;  ///< s
        const char* time;
    } cases[] = {
        {QtrnLayout::kShortBlocks, 0, kTenDays, "1998-04-05 12:00:00"},
        {QtrnLayout::kLongBlocks, 10, kTenDays, "1998-04-05 12:00:50"},
        {QtrnLayout::kCommaSeparated, 0, -kTenDays, "1998-03-16 12:00:00"},
        {QtrnLayout::kFixedColumn, 10, -kTenDays, "1998-03-16 12:00:50"},
        {QtrnLayout::kShortBlocks, 19, -kTenDays, "1998-03-16 12:01:35"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const support::Sky sky =
            support::vbin_long_format().sky({.epochs = 20, .stray = c.stray, .stray_error = c.error});
        folder.write("roof.raw", qtrn_recording(sky, c.layout));
        ASSERT_EQ(host.run("roof.raw"), 0) << testing::PrintToString(host.messages);
        EXPECT_THAT(host.warnings, ElementsAre(testing::EndsWith(std::string("a stray at ") + c.time)));
        const support::ObsContent content = support::read_obs(host.only());
        // The first epoch that is not the stray only starts the phases.
        EXPECT_EQ(content.epochs.size(), 18U);
        // The header ends with the last epoch that was kept. When 19 is the stray this is index
        // 18, one interval of 5 s earlier.
        EXPECT_EQ(content.header.end, sky.end() - (c.stray == 19 ? 5 : 0));
        EXPECT_LT(obs::distance(content.header.position, sky.position()), 15);
    }
}

TEST_F(VarnelBridge, TellsTheEpochsThatNoPositionSolves) {
    const support::Sky sky = support::vbin_long_format().sky({.epochs = 20});
    // Three satellites solve no position.
    folder.write("roof.raw", qtrn_recording(sky, QtrnLayout::kLongBlocks, [](support::QtrnEpoch& epoch) {
                     // A fix has four unknowns, three coordinates and the receiver's clock. Epochs
                     // 5, 6 and 7 keep only their first three channels, but stay in the recording,
                     // so the converter meets them and has to count them.
                     if (epoch.index >= 5 && epoch.index < 8) epoch.channels.resize(3);
                     return "";
                 }));
    ASSERT_EQ(host.run("roof.raw"), 0) << testing::PrintToString(host.messages);
    EXPECT_THAT(host.warnings, ElementsAre("3 epochs left out: no position could be fixed from their codes"));
    // 20 epochs, less the 3 without a fix and the first one, which only starts the phases.
    EXPECT_EQ(support::read_obs(host.only()).epochs.size(), 16U);
}

// The same hour a day for ten days, where for the first 46 epochs after each pause three satellites have only an
// orbit of another day, which places them tens of kilometres off: nothing tells which of them is wrong, and the
// epochs keep the solution that all of them give.
TEST_F(VarnelBridge, KeepsTheEpochsWhoseSatellitesDisagreeAsAWhole) {
    constexpr int kStretch = 120;
    // In seconds, and a multiple of the 30 s interval. GPS satellites return to the same place in
    // the sky after about a sidereal day, so each hour sees much the same ones.
    constexpr double kSiderealDay = 86160;
    const support::Scenario scenario{
        .interval = 30, .epochs = 10 * kStretch, .stretch = kStretch, .pause = kSiderealDay - kStretch * 30};
    for (const QtrnLayout layout : {QtrnLayout::kLongBlocks, QtrnLayout::kCommaSeparated}) {
        SCOPED_TRACE(static_cast<int>(layout));
        const support::Sky sky = support::vbin_long_format().sky(scenario);
        constexpr double kOff = 50e3;  // m
        folder.write("roof.raw", qtrn_recording(sky, layout, [](support::QtrnEpoch& epoch) {
                         // The first hour stays intact. In each later one the offsets 0 to 45 are
                         // spoiled: epochs 120 to 165 are, 166 to 239 are not, which makes 9 * 46
                         // = 414 epochs in all.
                         if (epoch.index < kStretch || epoch.index % kStretch >= 46) return "";
                         for (std::size_t i = 0; i < 3; ++i) {
                             // Codes count tenths of a nanosecond, in which light travels
                             // 0.0299792458 m, so 50 km add 1667820 units. All codes of a channel
                             // move alike, so comparing them with each other reveals nothing.
                             for (std::int64_t& code : epoch.channels[i].code)
                                 code += std::llround(kOff / 0.0299792458);
                         }
                         return "";
                     }));
        ASSERT_EQ(host.run("roof.raw"), 0) << testing::PrintToString(host.messages);
        EXPECT_THAT(host.warnings, testing::IsEmpty());
        EXPECT_EQ(support::read_obs(host.only()).epochs.size(), 10U * kStretch - 1);
    }
}

// The warning counts the steps back in time, not the files: weeks 952, 950, 953 give three files
// but one such run. The number in a name is the day of the year, so week 952, 14 days after week
// 950, turns 085 into 099.
TEST_F(VarnelBridge, KeepsEachRecordingOfAJoinedFileInAFileOfItsOwn) {
    const std::string one_back = "1 run of epochs goes back in time, and begins a file of its own";
    const struct {
        support::Format format;
        QtrnLayout layout;
        std::vector<int> weeks;  ///< of the recordings, in the order of the file
        std::vector<std::string> names;
        std::string warning;
    } cases[] = {
        {support::vbin_short_format(), QtrnLayout::kShortBlocks, {952, 950}, {"roof099A", "roof085A"}, one_back},
        {support::vvar_comma_format(),
         QtrnLayout::kCommaSeparated,
         {954, 952, 950},
         {"roof113A", "roof099A", "roof085A"},
         "2 runs of epochs go back in time, and each begins a file of its own"},
        // The last one runs on beyond what the second one's header spans.
        {support::vbin_long_format(),
         QtrnLayout::kLongBlocks,
         {952, 950, 953},
         {"roof099A", "roof085A", "roof106A"},
         one_back},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format.name);
        std::vector<support::Sky> skies;
        std::string recordings;
        for (const int week : c.weeks) {
            skies.push_back(c.format.sky({.week = week}));
            recordings += qtrn_recording(skies.back(), c.layout);
        }
        // A folder for each format keeps the outputs of the cases apart, so that every name can
        // end in the letter A.
        const std::string raw = folder.write(c.format.name + "/roof.raw", recordings);
        ASSERT_EQ(host.run(raw), 0) << testing::PrintToString(host.messages);
        // The navigation file, with the ephemerides of all, goes with the last.
        std::vector<std::string> produced;
        for (const std::string& name : c.names) produced.push_back(folder.path(c.format.name + "/" + name + ".OBS"));
        // Inserting before the last element gives, for the first case, roof099A.OBS, roof085A.98N,
        // roof085A.OBS. The order matters, as the lists are compared element by element.
        produced.insert(produced.end() - 1, folder.path(c.format.name + "/" + c.names.back() + ".98N"));
        EXPECT_EQ(host.produced, produced);
        EXPECT_THAT(host.warnings, ElementsAre(c.warning));

        const std::vector<std::string> files = host.produced_ending(".obs");
        // Both bounds are needed: a failed EXPECT above does not stop the test, and the two lists
        // may then differ in length.
        for (std::size_t i = 0; i < files.size() && i < skies.size(); ++i) {
            const support::Sky& sky = skies[i];
            const support::ObsContent content = support::read_obs(files[i]);
            EXPECT_EQ(content.header.gps_week, sky.scenario().week);
            // The first epoch of the file only starts the conversion.
            std::vector<double> times;
            // Only the first recording loses its epoch 0. The later ones have the recording before
            // them to start from and keep all their epochs.
            for (int index = i == 0 ? 1 : 0; index < sky.scenario().epochs; ++index)
                times.push_back(sky.time_of(index));
            EXPECT_EQ(content.times(), times);
            EXPECT_EQ(std::pair(content.header.start, content.header.end), std::pair(times.front(), times.back()));
            EXPECT_LT(obs::distance(content.header.position, sky.position()), 15);
            support::TruthCheck truth(sky, c.format.fidelity);
            for (const obs::ObsRecord& epoch : content.epochs) {
                EXPECT_EQ(truth.fault_of(epoch, content.header.gps_week), "") << epoch.time;
            }
            // The phases there follow the epoch before in the input, in another file.
            for (const obs::ObsSlot& slot : content.epochs.front().slots) EXPECT_EQ(slot.flags[0], obs::kLossOfLock);
        }
    }
    EXPECT_THAT(folder.names(), testing::Each(testing::Not(testing::HasSubstr("TMP")))) << "temporary files left";
}

// With three channels no epoch gives a fix, so the conversion gives up. Its one message reaches
// the host, and neither an observation nor a navigation file may remain beside the input and
// error.tmp.
TEST_F(VarnelBridge, PassesOnTheConvertersFailureAndLeavesNothing) {
    decode(QtrnLayout::kShortBlocks, 3);
    EXPECT_THAT(host.messages, ElementsAre(testing::ContainsRegex("[Ee]phemeris")));
    EXPECT_THAT(folder.names(), ElementsAre("error.tmp", "roof.raw"));
}

}  // namespace

namespace {

/// The L1 phase of `satellite` in `epoch`, or 0.
double carrier_of(const obs::ObsRecord& epoch, int satellite) {
    // The 0 covers a satellite that is absent as well as one without a phase, so callers need a
    // single test for both.
    const auto slot = std::ranges::find(epoch.slots, satellite, &obs::ObsSlot::satellite);
    return slot == epoch.slots.end() ? 0 : slot->carrier[0];
}

/// Whether `satellite` stands above the converter's mask of 5 degrees, seen from `station` at `seconds` of the week
/// of its orbits.
bool stands_high(const std::vector<support::Orbit>& orbits, int satellite, const obs::Xyz& station, double seconds) {
    const support::Orbit* nearest = nullptr;
    for (const support::Orbit& orbit : orbits) {
        // Only seconds of the week are compared, never the week itself. The strict comparison lets
        // the first of two equally near orbits win: with toe 7200 and 14400 at 10800 s, the one
        // listed first stays.
        if (orbit.prn == satellite && (!nearest || std::abs(orbit.toe - seconds) < std::abs(nearest->toe - seconds))) {
            nearest = &orbit;
        }
    }
    if (!nearest) return false;
    const support::Vector3 at = nearest->state(seconds - nearest->toe).position;
    const double norm = std::hypot(station[0], station[1], station[2]);
    const support::Vector3 sight{at[0] - station[0], at[1] - station[1], at[2] - station[2]};
    // The part of the line of sight that points away from the Earth's centre, which serves as the
    // vertical here.
    const double up = (sight[0] * station[0] + sight[1] * station[1] + sight[2] * station[2]) / norm;
    // Divided by the length of the sight, this is the sine of the elevation. The bound is half a
    // degree above the mask, so satellites too close to it are not insisted on. At 25000 km a
    // satellite has to be about 2396 km up.
    return up / std::hypot(sight[0], sight[1], sight[2]) > std::sin(5.5 * std::numbers::pi / 180);
}

/// Whether a VBIN recording of the station holds `slot` of epoch `index`: the phases of the epochs beside it give
/// its rate.
bool is_recorded(const std::vector<obs::ObsRecord>& epochs, std::size_t index, const obs::ObsSlot& slot) {
    // At either end of the recording the epoch is its own neighbour. If there is only one epoch,
    // both neighbours are the same, and the comparison of times below rejects the slot, which
    // keeps the rate in vbin_of from dividing by zero.
    const obs::ObsRecord& before = epochs[index == 0 ? 0 : index - 1];
    const obs::ObsRecord& after = epochs[std::min(index + 1, epochs.size() - 1)];
    return slot.code[0] != 0 && slot.carrier[0] != 0 && carrier_of(before, slot.satellite) != 0 &&
           carrier_of(after, slot.satellite) != 0 && after.time != before.time;
}

/// A VBIN recording of a real station's C/A codes and L1 and L2 phases, with its orbits in front. The receiver dates
/// what it measures of a satellite by when the signal was sent, so each value is moved on by the signal's travel time
/// at the rate of its phase.
std::string vbin_of(const support::ObsContent& content, const std::vector<support::Orbit>& orbits,
                    const std::vector<int>& satellites) {
    std::string recording =
        support::qtrn_iono_utc(QtrnLayout::kLongBlocks, content.header.gps_week, std::string(24, 0));
    for (const support::Orbit& orbit : orbits) {
        if (std::ranges::find(satellites, orbit.prn) != satellites.end() && orbit.health == 0) {
            recording += support::qtrn_ephemeris(QtrnLayout::kLongBlocks, orbit);
        }
    }
    const std::vector<obs::ObsRecord>& epochs = content.epochs;
    for (std::size_t index = 0; index < epochs.size(); ++index) {
        const obs::ObsRecord& epoch = epochs[index];
        const obs::ObsRecord& before = epochs[index == 0 ? 0 : index - 1];
        const obs::ObsRecord& after = epochs[std::min(index + 1, epochs.size() - 1)];
        support::QtrnEpoch out{static_cast<int>(index), content.header.gps_week, epoch.time, {}};
        for (const obs::ObsSlot& slot : epoch.slots) {
            if (!is_recorded(epochs, index, slot) ||
                std::ranges::find(satellites, slot.satellite) == satellites.end()) {
                continue;
            }
            // In metres per second. If the neighbours are 60 s apart and the L1 phase grew by
            // 60000 cycles, this is 1000 cycles or about 190.3 m per second, and a travel time of
            // 0.07 s moves the value by about 13.3 m.
            const double rate = (carrier_of(after, slot.satellite) - carrier_of(before, slot.satellite)) /
                                (after.time - before.time) * support::kWavelength[support::kL1];
            const double travel = slot.code[0] / support::kLightSpeed;
            const double l2_code = slot.code[2] != 0 ? slot.code[2] : slot.code[0];
            const auto code = [&](double metres) {
                return std::llround((metres + rate * travel) / support::kLightSpeed * 1e10);
            };
            // In thousandths of a cycle. The rate is in metres, so the one taken from L1 serves
            // both bands once it is divided by the wavelength of the band.
            const auto phase = [&](double cycles, support::Band band) {
                return std::llround((cycles + rate * travel / support::kWavelength[band]) * 1e3);
            };
            support::QtrnChannel channel{.prn = slot.satellite, .snr = 45};
            channel.code = {code(slot.code[0]), code(l2_code)};
            channel.phase = {phase(slot.carrier[0], support::kL1), phase(slot.carrier[1], support::kL2)};
            out.channels.push_back(channel);
        }
        recording += support::qtrn_epoch(QtrnLayout::kLongBlocks, out);
    }
    return recording;
}

// Each station is converted with up to 32 satellites and again with 6. Six are only two more than
// a fix needs, so an intact satellite that is wrongly left out weighs far more there.
TEST(RealStation, TheConverterKeepsEveryIntactEpochAndSatellite) {
    SKIP_WITHOUT_REAL_DATA();
    const std::vector<support::RealStation> stations = support::real_stations();
    for (const auto& [observations, navigation] : stations) {
        const support::ScratchFolder folder;
        support::FakeHost reader;
        ASSERT_EQ(reader.run(folder.copy_in(observations.string())), 0) << testing::PrintToString(reader.messages);
        const support::ObsContent content = support::read_obs(reader.only());
        const std::vector<support::Orbit> orbits = support::real_orbits(navigation);
        for (const std::size_t count : {std::size_t{32}, std::size_t{6}}) {
            SCOPED_TRACE(observations.filename().string() + ", " + std::to_string(count));
            const std::vector<int> satellites = support::seen_most(content.epochs, count);
            support::FakeHost host;
            const std::string name = std::to_string(count) + ".raw";
            folder.write(name, vbin_of(content, orbits, satellites));
            ASSERT_EQ(host.run(folder.path(name)), 0) << testing::PrintToString(host.messages);
            const support::ObsContent converted = support::read_obs(host.only());
            // Each epoch after the first, with every satellite that it was recorded with and that stands high.
            EXPECT_EQ(converted.epochs.size(), content.epochs.size() - 1);
            for (const obs::ObsRecord& epoch : converted.epochs) {
                const auto same = std::ranges::find_if(content.epochs, [&](const obs::ObsRecord& recorded) {
                    return std::abs(recorded.time - epoch.time) < 0.05;  // the record holds tenths of a second
                });
                ASSERT_NE(same, content.epochs.end()) << epoch.time;
                std::size_t left_out = 0;
                for (const obs::ObsSlot& slot : same->slots) {
                    // Adds 1 for a satellite that was recorded, stands high, is among the chosen
                    // ones and is still missing from the output. If one of the first three does
                    // not hold, it may be missing.
                    left_out +=
                        is_recorded(content.epochs, same - content.epochs.begin(), slot) &&
                        stands_high(orbits, slot.satellite, converted.header.position, epoch.time) &&
                        std::ranges::find(satellites, slot.satellite) != satellites.end() &&
                        std::ranges::find(epoch.slots, slot.satellite, &obs::ObsSlot::satellite) == epoch.slots.end();
                }
                EXPECT_EQ(left_out, 0U) << "intact satellites left out at " << epoch.time;
            }
            // No worse than the fix from all of them, within the few metres that codes scatter.
            EXPECT_LT(obs::distance(converted.header.position, content.header.position), 20);
        }
    }
    // Without stations the loop would make no pass, and the test would succeed without comparing
    // anything.
    EXPECT_FALSE(stations.empty());
}

}  // namespace
