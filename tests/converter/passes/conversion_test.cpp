// The three passes, through the library's export. What all formats must do is in decoder/formats.

#include "converter/passes/conversion.h"

#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "converter/passes/epoch_measurements.h"
#include "converter/zephran.h"
#include "platform/file.h"
#include "support/encoders/varnel_qtrn.h"
#include "support/obs_content.h"
#include "support/packing.h"
#include "support/scratch_folder.h"
#include "support/truth.h"

namespace converter {
namespace {

using support::QtrnEpoch;
using support::QtrnLayout;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The callbacks capture nothing and get no pointer to the fixture, so what they see is gathered in
// globals. The fixture's constructor clears them for each test.
std::vector<std::pair<double, std::string>> reports;
int polls = 0;

int count_poll() {
    ++polls;
    return 0;
}

// Turns a simulated scenario into a raw recording, converts it through the exported interface in a
// scratch folder, and reads the result back. Tests change scenario, layout or clock first:
// recording() uses their values at the moment of the call, and the helpers that judge the output
// compare with the scenario as it stands then.
class Converting : public testing::Test {
protected:
    Converting() {
        support::adapt_to_qtrn(scenario);
        reports.clear();
        polls = 0;
        data.progress = [](double fraction, const char* text) { reports.emplace_back(fraction, text); };
    }

    // The edit runs for every epoch. It may change the epoch in place, and the bytes it returns
    // are added to the recording.
    std::string recording(const support::QtrnEdit& edit = {}) const {
        return qtrn_recording(support::Sky(scenario), layout, edit, clock);
    }

    /// A recording in which the epoch with that index is changed.
    template <class Change>
    std::string changed_at(int index, Change change) const {
        return recording([&](QtrnEpoch& epoch) {
            if (epoch.index == index) change(epoch);
            return "";
        });
    }

    int convert(const std::string& raw, int show_progress = 0) {
        folder.write(raw_path, raw);
        const platform::File out = platform::open_file("out.obs", platform::OpenMode::kWrite);
        // The first byte tells the two formats apart, so raw must not be empty.
        const int format = raw.front() == '\x02' ? CONVERT_FORMAT_VVAR : CONVERT_FORMAT_VBIN;
        return zephran().convert(raw_path.c_str(), "out.obs", nav_path.c_str(), out.get(), nullptr, format, &header,
                                 &data, show_progress, count_poll);
    }

    support::ObsContent converted(const std::string& raw) {
        // EXPECT_EQ, since a function that returns a value cannot use ASSERT_EQ. After a failed
        // conversion the output is still read, and further failures may follow.
        EXPECT_EQ(convert(raw), DEC_OK);
        return support::read_obs("out.obs");
    }

    int index_of(const obs::ObsRecord& epoch) const {
        // Rounding absorbs small deviations of the written times. The index is right just for
        // evenly spaced epochs, not for a scenario with pauses.
        return static_cast<int>(std::lround((epoch.time - scenario.start) / scenario.interval));
    }

    /// The indexes of the epochs that do not follow the true ranges.
    std::vector<int> untrue(const support::ObsContent& content) const {
        // One checker goes through all epochs in order. It is built from the current scenario, so
        // content must come from that scenario.
        support::TruthCheck truth(support::Sky(scenario), support::vbin_long_format().fidelity);
        std::vector<int> indexes;
        for (const obs::ObsRecord& epoch : content.epochs) {
            if (!truth.fault_of(epoch, content.header.gps_week).empty()) indexes.push_back(index_of(epoch));
        }
        return indexes;
    }

    /// The indexes of the epochs that flag a loss of lock on the first satellite.
    std::vector<int> slips(const support::ObsContent& content, int carrier = 0) const {
        std::vector<int> indexes;
        for (const obs::ObsRecord& epoch : content.epochs) {
            // Only the first slot is looked at. If the first satellite is missing from an epoch,
            // another one stands there.
            if (epoch.slots[0].flags[carrier] == obs::kLossOfLock) indexes.push_back(index_of(epoch));
        }
        return indexes;
    }

    support::ScratchFolder folder;
    support::Scenario scenario{.interval = 1, .epochs = 40};
    QtrnLayout layout = QtrnLayout::kLongBlocks;
    support::QtrnClock clock;
    std::string raw_path = "field/pillar_north.1.raw";
    std::string nav_path = "out.nav";
    obs::OBSERVATION_HEADER header = obs::empty_header();
    AddData data;
};

TEST_F(Converting, FillsTheHeaderAndTheSlots) {
    // The first two epochs come with antenna heights of 1.5 and 2.5, and the header must keep the
    // first.
    const support::ObsContent content = converted(recording([](const QtrnEpoch& epoch) {
        return epoch.index < 2 ? support::vbin_antenna_height(950, 0, 1.5 + epoch.index) : "";
    }));
    EXPECT_EQ(content.header.receiver_type.view(), "VARNEL VBIN");
    // The header fields are short: this one keeps the last 13 characters of the file name, the
    // next one the first 8.
    EXPECT_EQ(content.header.orig_filename.view(), "r_north.1.raw");
    EXPECT_EQ(content.header.long_point_number.view(), "pillar_n");
    EXPECT_EQ(std::tuple(header.hen[0], header.gps_utc, header.ident, header.interval), std::tuple(1.5F, 12, 0, 1.0F));
    EXPECT_EQ(std::tuple(header.num_code, header.num_carrier, header.num_doppler), std::tuple(3, 2, 2));
    EXPECT_THAT(header.code_types, ElementsAre(0, 1, 2, testing::_));
    // The first epoch is used but not written, so the output starts at index 1. Its phases have no
    // written predecessor and are flagged on both carriers.
    EXPECT_THAT(slips(content), ElementsAre(1));
    EXPECT_THAT(slips(content, 1), ElementsAre(1));

    // Epoch 1 of the simulator corresponds to the first one written.
    const support::Signal truth = support::Sky(scenario).epoch(1).signals[0];
    const obs::ObsSlot& slot = content.epochs[0].slots[0];
    EXPECT_EQ(content.epochs[0].site.view(), "    ");
    for (const support::Band band : {support::kL1, support::kL2}) {
        // The phase is written starting near zero, not with its full count of cycles.
        EXPECT_LT(std::abs(slot.carrier[band]), 2);
        // The written Doppler has the opposite sign to the simulated one and contains the drift of
        // the receiver clock. A drift of 1e-8 adds about 15.75 Hz on L1.
        EXPECT_NEAR(slot.doppler[band], clock.drift * support::kFrequency[band] - truth.doppler[band], 0.1);
        EXPECT_EQ(slot.snr[band], static_cast<int>(truth.snr[0]));
    }
}

TEST_F(Converting, FollowsTheRangesInEveryScenario) {
    // In the first case the clock starts 2e-7 s short of 0.3 s and gains 1e-8 s each second, so it
    // passes 0.3 s after about 20 of the 40 epochs.
    const std::pair<support::Scenario, support::QtrnClock> cases[] = {
        {{.interval = 1, .epochs = 40}, {0.3 - 2e-7, 1e-8}},  // the clock passes a tenth of a second
        {{.interval = 1, .epochs = 40}, {0, 0}},
        {{.week = 2000, .interval = 0.1, .epochs = 40}, {}},
        {{.interval = 300, .epochs = 100}, {}},  // through four issues of the ephemerides
        {{.epochs = 5, .channels = 4, .latitude_deg = -80, .longitude_deg = -170}, {}},
    };
    for (const auto& c : cases) {
        // Both members are replaced here, because recording() and untrue() read them from the
        // fixture.
        std::tie(scenario, clock) = c;
        // The constructor adapted just the default scenario, so each new one has to be adapted
        // again.
        support::adapt_to_qtrn(scenario);
        SCOPED_TRACE(testing::Message() << "interval " << scenario.interval << ", clock " << clock.offset);
        const support::ObsContent content = converted(recording());
        // All epochs but the first are written, which is also why the first time in the output is
        // one interval after the start.
        EXPECT_EQ(content.epochs.size(), scenario.epochs - 1);
        EXPECT_THAT(untrue(content), IsEmpty());
        EXPECT_EQ(content.header.interval, static_cast<float>(scenario.interval));
        EXPECT_EQ(content.epochs[0].time, scenario.start + scenario.interval);
    }
}

TEST_F(Converting, DerivesDopplersFromPhasesThatWrapBetweenEpochs) {
    constexpr double kDay = 86400;
    // Each case pairs a scenario with the largest error allowed, in Hz. The second breaks the
    // recording into stretches of 20 epochs with five days between them, so no mean may be taken
    // across a pause.
    const std::pair<support::Scenario, double> cases[] = {
        {{.interval = 30, .epochs = 40}, 15},  // Hz: the mean over an interval lags by half of it
        {{.interval = 1, .epochs = 40, .stretch = 20, .pause = 5 * kDay}, 1},
        {{.start = 3600, .interval = 3600, .epochs = 40}, 1},  // the means over so long stand for no epoch
    };
    layout = QtrnLayout::kFixedColumn;
    for (const auto& [tried, most_hz] : cases) {
        scenario = tried;
        support::adapt_to_qtrn(scenario);
        SCOPED_TRACE(testing::Message() << "interval " << scenario.interval << ", pause " << scenario.pause);
        const support::Sky sky(scenario);
        const support::ObsContent content = converted(recording());
        // Fatal, since with no epochs the loop would leave the worst error at 0 and the test would
        // pass without checking anything.
        ASSERT_EQ(content.epochs.size(), 39U);
        double worst = 0;
        for (const obs::ObsRecord& epoch : content.epochs) {
            for (const obs::ObsSlot& slot : epoch.slots) {
                // The same relation as for the recorded Dopplers: clock drift times frequency,
                // less the simulated value at the time of the epoch.
                const double truth =
                    clock.drift * support::kFrequency[0] - sky.observe(slot.satellite, epoch.time).doppler[0];
                worst = std::max(worst, std::abs(slot.doppler[0] - truth));
            }
        }
        EXPECT_LT(worst, most_hz);
        EXPECT_LT(obs::distance(content.header.position, sky.position()), 15);
    }
}

TEST_F(Converting, WritesMoreThanTwelveSatellites) {
    // Each satellite is sent a second time under a number that the sky does not show.
    const support::Sky sky(scenario);
    // Maps each visible satellite to its second number. All keys are entered first, so that the
    // search below knows every number already in use.
    std::map<int, int> twins;
    for (const support::Signal& signal : sky.epoch(0).signals) twins[signal.prn] = 0;
    std::string ephemerides;
    int free_number = 0;
    for (auto& [prn, twin] : twins) {
        // The counter is never set back, so no two twins share a number. With satellites 1 and 3
        // in view, 1 gets 2 and 3 gets 4.
        do twin = ++free_number;
        while (twins.contains(twin));
        support::Orbit orbit = sky.orbit(prn, scenario.start);
        // Just the number changes. The twin has the same orbit, so the copied ranges fit it.
        orbit.prn = twin;
        ephemerides += qtrn_ephemeris(QtrnLayout::kCommaSeparated, orbit);
    }
    layout = QtrnLayout::kCommaSeparated;
    // The twins' ephemerides stand in front of the recording, ready for its first epoch.
    const support::ObsContent content = converted(ephemerides + recording([&](QtrnEpoch& epoch) {
                                                      // The loop runs over a copy, because push_back on
                                                      // the vector being walked could move its elements
                                                      // and invalidate the iterators.
                                                      for (support::QtrnChannel channel : std::vector(epoch.channels)) {
                                                          channel.prn = twins.at(channel.prn);
                                                          epoch.channels.push_back(channel);
                                                      }
                                                      return "";
                                                  }));
    // Makes sure that the sky shows at least nine satellites, without which the test would not
    // prove much.
    ASSERT_GT(2 * twins.size(), 16U);
    EXPECT_EQ(content.epochs.at(0).slots.size(), 2 * twins.size());
    EXPECT_EQ(content.header.num_channels, 2 * twins.size());
}

TEST_F(Converting, FlagsEveryBreakInAPhase) {
    const support::ObsContent content = converted(recording([&](QtrnEpoch& epoch) {
        support::QtrnChannel& first = epoch.channels[0];
        // The first value changes at epochs 5 and 30, the second at epoch 8, and each change has
        // to raise a flag on its own carrier.
        first.lock = {(epoch.index >= 5) + (epoch.index >= 30), epoch.index >= 8};
        // A strength of 29 is too weak: the satellite loses its place in epoch 10 and is flagged
        // when it returns in 11. At 30, in epoch 15, it is accepted and no flag follows.
        if (epoch.index == 10) first.snr = 29;
        if (epoch.index == 15) first.snr = 30;
        // Three satellites are too few for a solution, so epoch 20 is not written and the next one
        // is flagged on both carriers.
        if (epoch.index == 20) epoch.channels.resize(3);
        if (epoch.index == 30) epoch.week -= 1;  // its solution holds, but it is not written
        return "";
    }));
    // Epoch 30 itself is missing from the output, so the change of lock it brought must be
    // remembered and flagged in 31.
    EXPECT_THAT(slips(content), ElementsAre(1, 5, 11, 21, 31));
    // No 31 here: leaving out epoch 30 does not by itself break the second phase.
    EXPECT_THAT(slips(content, 1), ElementsAre(1, 8, 11, 21));
    // Of 40 epochs, the first, number 20 and number 30 are left out.
    EXPECT_EQ(content.epochs.size(), 37U);
    EXPECT_THAT(untrue(content), ElementsAre(10));
}

TEST_F(Converting, OneDamagedEpochCostsNoOthers) {
    layout = QtrnLayout::kCommaSeparated;
    scenario.interval = 300;
    // Each entry damages one epoch in its week, its seconds, one channel's values or its whole
    // list of channels. The values run from plausible to far out of range, such as 1e300 or
    // INT64_MAX.
    const std::function<void(QtrnEpoch&)> damages[] = {
        [](QtrnEpoch& e) { e.week += 600; },
        [](QtrnEpoch& e) { e.week = 60000; },
        [](QtrnEpoch& e) { e.seconds += 3000; },
        [](QtrnEpoch& e) { e.seconds = 1e300; },
        [](QtrnEpoch& e) { e.channels[2].code[0] += 100000000; },
        [](QtrnEpoch& e) { e.channels[2].doppler[0] = INT64_MAX; },
        [](QtrnEpoch& e) { e.channels.assign(5, e.channels[0]); },
    };
    for (std::size_t kind = 0; kind < std::size(damages); ++kind) {
        // These are the first epoch read, the first one written, and one in the middle. Damage at
        // index 0 shows whether week and position recover from a bad start.
        for (const int index : {0, 1, 7}) {
            SCOPED_TRACE(testing::Message() << "damage " << kind << " at epoch " << index);
            const support::ObsContent content = converted(changed_at(index, damages[kind]));
            EXPECT_EQ(content.header.gps_week, scenario.week);
            // 39 epochs are written from an intact recording, so at most the damaged one may be
            // lost.
            EXPECT_GE(content.epochs.size(), 38U);
            // Each also accepts an empty list: the damaged epoch may be wrong or absent, but no
            // other may be wrong.
            EXPECT_THAT(untrue(content), testing::Each(index));
            EXPECT_LT(obs::distance(content.header.position, support::Sky(scenario).position()), 15);
        }
    }
}

TEST_F(Converting, OneDamagedEphemerisCostsOnlyItself) {
    layout = QtrnLayout::kCommaSeparated;
    // Made once, after the layout is set. The offsets are searched in this text, and each case
    // damages its own copy.
    const std::string intact = recording();
    const auto offset_of = [&](int record, int subframe, std::size_t column) {
        std::size_t offset = 0;
        // Going on one character behind the last hit keeps find from returning the same record
        // again. For record 1 the loop runs twice.
        for (int i = 0; i <= record; ++i) offset = intact.find("!E", offset + 1);
        // Behind the record's head and its satellite's line come the three subframes, a line each.
        for (int line = 0; line < 2 + subframe; ++line) offset = intact.find('\n', offset) + 1;
        return offset + column;
    };
    // Names one character by record, subframe and column, the latter two counted from 0, and the
    // character that replaces it.
    const struct {
        int record;
        int subframe;
        std::size_t column;
        char value;
        bool placed = true;  ///< the solution leaves the damaged satellite out, and stands at the receiver
    } damages[] = {
        {0, 1, 39, '7'},
        {0, 1, 39, 'x'},
        {0, 2, 4, 'F'},
        // A character that no hexadecimal word holds.
        {1, 1, 10, '\xC4'},
        {1, 1, 25, '\xB0'},
        {1, 2, 5, '\n'},
        {5, 2, 30, '\n'},
        // A digit that leaves the ephemeris plausible, and its satellite kilometres away.
        {4, 1, 50, 'F'},
        {5, 1, 51, 'F'},
        {1, 2, 32, 'D'},
        {5, 2, 4, '2'},
        {6, 1, 12, 'F'},
        // One that leaves it plausible, and its satellite tens of metres off: the solution settles, and scatters no
        // more than intact pseudoranges can, so nothing tells which satellite is wrong. Every epoch is still written.
        {0, 1, 3, 'F', false},
        {0, 2, 36, 'F', false},
        {2, 2, 9, 'F', false},
    };
    for (const auto& [record, subframe, column, value, placed] : damages) {
        SCOPED_TRACE(testing::Message() << "'" << value << "' at " << record << ' ' << subframe << ' ' << column);
        std::string damaged = intact;
        damaged[offset_of(record, subframe, column)] = value;
        const support::ObsContent content = converted(damaged);
        EXPECT_GE(content.epochs.size(), 38U);
        // The position is checked just where the damage can be noticed. The number of epochs is
        // required in every case.
        if (placed) {
            EXPECT_LT(obs::distance(content.header.position, support::Sky(scenario).position()), 15);
        }
    }
}

TEST_F(Converting, FindsTheReceiverAgainOnAnotherContinent) {
    // Must be made before the scenario moves, since recording() reads the scenario when it is
    // called.
    const std::string first = recording();
    scenario.start += 3600;
    scenario.longitude_deg = -100;
    // The position is compared with the second place, so the solution has to leave the first one
    // and settle again.
    const support::ObsContent content = converted(first + recording());
    // Just the very first epoch is lost: 2 * 40 - 1 = 79. The jump to the second place costs none.
    EXPECT_EQ(content.epochs.size(), 79U);
    EXPECT_LT(obs::distance(content.header.position, support::Sky(scenario).position()), 15);
}

TEST_F(Converting, SitesBecomeEventsAndNameTheEpochs) {
    // Site messages come with epochs 1, 3, 4, 5 and 6. Their codes and their place in the
    // recording decide whether an event is written and what name the following epochs get.
    const support::ObsContent content = converted(recording([](const QtrnEpoch& e) {
        const auto site = [&](int code, const char* name) {
            return support::vbin_site(e.week, e.seconds, code, name, "on the north pillar");
        };
        switch (e.index) {
            case 1: return site(1, "TOO EARLY");
            // The height is sent ahead of the site, and the event has to carry it. The header's
            // own height stays 0.
            case 3: return support::vbin_antenna_height(e.week, e.seconds, 1.25) + site(1, "  AB C 123456");
            case 4: return site(4, "MARK");
            case 5: return site(6, "GONE");
            case 6: return site(5, "");
            default: return std::string();
        }
    }));
    // E is an event and O an epoch. Epochs 1 and 2 come first, then the events stand directly
    // before epochs 3, 5 and 6. The sites sent with 1 and 4 give no event.
    EXPECT_EQ(content.order.substr(0, 10), "OOEOOEOEOO");
    std::string sites;
    for (int i = 0; i < 6; ++i) sites += content.epochs[i].site.str() + '|';
    // One entry for each of epochs 1 to 6, holding the first four characters of the site name.
    // Epoch 4 keeps the name given at 3.
    EXPECT_EQ(sites, "    |    |  AB|  AB|????| 12:|");
    EXPECT_EQ(content.header.ident, obs::kStopAndGo);
    EXPECT_EQ(content.header.hen[0], 0);

    ASSERT_EQ(content.events.size(), 3U);
    const obs::EventRecord& event = content.events[0];
    EXPECT_EQ(std::tuple(event.ref_time, event.hen[0]), std::tuple(scenario.start + 3, 1.25F));
    // The name of 13 characters is cut to 12 as the point code. The point number is the same text
    // without its spaces, with an underscore at the end.
    EXPECT_EQ(event.point_number.str() + '|' + event.point_code.str() + '|' + event.point_info.str(),
              "ABC12345_|  AB C 12345|on the north pi");
    // This site was sent with an empty name, so the time of day takes its place.
    EXPECT_EQ(content.events[2].point_number.view(), "12:00:06_");
}

TEST_F(Converting, DatesTheNavigationFileInTheCycleOfTheEpochs) {
    scenario.week = 1460;
    // The UTC page holds the low eight bits of its week, after its time of week in units of 4096 s.
    converted(recording() +
              qtrn_iono_utc(layout, 0, support::Packer().at(16).byte(144).byte(1460 % 256).at(24).bytes()));
    const std::string text = support::read_file(nav_path);
    // 1460 % 256 = 180 is all that the page tells of its week, so the full number has to come from
    // the epochs. Its time is 144 * 4096 = 589824 s.
    EXPECT_THAT(text, HasSubstr("  8  1  3 11 33 20.0"));
    EXPECT_THAT(text, HasSubstr(" 1.460000000000D+03"));
    EXPECT_THAT(text, HasSubstr("   589824     1460 DELTA-UTC: A0,A1,T,W"));
    // Seven lines of header and eight for each satellite, so every satellite is written exactly
    // once.
    EXPECT_EQ(std::ranges::count(text, '\n'), 7 + 8 * support::Sky(scenario).orbits().size());

    // Without a page there is no week to resolve.
    std::string without_page = recording();
    const std::string first_page = qtrn_iono_utc(layout, 0, support::Packer().at(18).byte(12).at(24).bytes());
    // Guards the cut below: if the recording began with anything else, erase would remove other
    // bytes and the result would mean nothing.
    ASSERT_TRUE(without_page.starts_with(first_page));
    converted(without_page.erase(0, first_page.size()));
    EXPECT_THAT(support::read_file(nav_path), HasSubstr("        0        0 DELTA-UTC: A0,A1,T,W"));
}

TEST_F(Converting, WritesNothingWithoutEpochsEphemeridesOrAFix) {
    // resize returns nothing, so the comma operator supplies the empty string that the edit has to
    // return.
    const std::string few_satellites = recording([](QtrnEpoch& epoch) { return epoch.channels.resize(3), ""; });
    // Gives all 32 satellite numbers the same orbit, ahead of the recording's own ephemerides.
    // Satellites that all stand in one place cannot fix a position.
    const std::string one_orbit_for_all = [&] {
        std::string raw;
        support::Orbit orbit = support::Sky(scenario).orbits()[0];
        for (orbit.prn = 1; orbit.prn <= 32; ++orbit.prn) raw += qtrn_ephemeris(layout, orbit);
        return raw + recording();
    }();
    const std::string no_epochs = recording([](QtrnEpoch& epoch) { return epoch.channels.clear(), ""; });
    // Set after the three recordings above, so it affects just the one made in the list below.
    scenario.channels = 3;
    for (const auto& [raw, result] : {std::pair{few_satellites, DEC_ERR_NO_EPHEMERIS_DATA},
                                      {one_orbit_for_all, DEC_ERR_NO_EPHEMERIS_DATA},
                                      {no_epochs, DEC_ERR_NO_OBSERVATIONS},
                                      {recording(), DEC_ERR_NO_EPHEMERIS_DATA}}) {
        EXPECT_EQ(convert(raw), result);
        // convert() creates this file itself, so it exists and has to be empty. The navigation
        // file must not have been created at all.
        EXPECT_EQ(support::read_file("out.obs"), "");
        EXPECT_FALSE(platform::exists(nav_path));
    }
}

TEST_F(Converting, ReportsWhatItCannotOpenOrHold) {
    const auto call = [&](int format) {
        return zephran().convert("missing", "", "", stdout, nullptr, format, &header, nullptr, 1, nullptr);
    };
    // This format is refused before the header is touched. With a known format, the header already
    // holds the file name when opening the file fails.
    EXPECT_EQ(call(2), DEC_ERR_CREATE_OBS);
    EXPECT_TRUE(header == obs::empty_header());
    EXPECT_EQ(call(CONVERT_FORMAT_VVAR), DEC_ERR_OPEN_OBS);
    EXPECT_EQ(header.orig_filename.view(), "missing");

    nav_path = "no/such/folder";
    const std::string first = recording();
    EXPECT_EQ(convert(first), DEC_ERR_CREATE_EPHEMERIS);
    // The navigation file fails to open, yet the observations have been written in full.
    EXPECT_EQ(support::read_obs("out.obs").epochs.size(), 39U);
    // The second recording starts three weeks after the first, and the conversion has to end with
    // a write error.
    scenario.week += 3;
    EXPECT_EQ(convert(first + recording()), DEC_ERR_WRITE_OBS);
}

TEST_F(Converting, SpeaksOnlyWhenAskedAndWritesTheSameEitherWay) {
    const std::string raw = recording([](const QtrnEpoch& e) { return support::vbin_site(e.week, e.seconds, 1, "P"); });
    convert(raw, 0);
    const std::string silent = support::read_file("out.obs");
    EXPECT_EQ(polls, 0);
    // Declares the structure to end just before its callback. The callback is still set, but it
    // must not be called, so the list of reports stays empty.
    data.size = offsetof(AddData, progress);
    convert(raw, 1);
    EXPECT_GT(polls, 160);
    EXPECT_THAT(reports, IsEmpty());

    // Restores the full size, so this third run does report. Its output must match that of the
    // silent run byte for byte.
    data.size = sizeof data;
    convert(raw, 1);
    EXPECT_EQ(support::read_file("out.obs"), silent);
    // Grouped by text, and a map sorts its keys. The expected order below is therefore
    // alphabetical, not the order in which the reports arrived.
    std::map<std::string, std::vector<double>> fractions;
    for (const auto& [fraction, text] : reports) fractions[text].push_back(fraction);
    using testing::AllOf, testing::Each, testing::Ge, testing::Le, testing::Pair, testing::SizeIs;
    // The scan reports fractions up to 0.1 and the conversion from 0.2 to 1. The text names the
    // file without its folder.
    EXPECT_THAT(fractions, ElementsAre(Pair("Converting \"pillar_north.1.raw\" -> OBS",
                                            AllOf(SizeIs(18), Each(AllOf(Ge(0.2), Le(1))))),
                                       Pair("Scanning file...", AllOf(SizeIs(21), Each(Le(0.1)))),
                                       Pair("Writing ephemeris data", ElementsAre(1))));
}

TEST_F(Converting, TakesTheTextsAndOptionsOfAnApplication) {
    // Uses the job directly instead of the export, to set options that convert() does not pass.
    Conversion job;
    job.raw_path = folder.write("raw", recording());
    job.nav_path = nav_path;
    job.format_index = CONVERT_FORMAT_VBIN;
    job.single_only = true;
    job.conversion.settings.marker_name = "PILLAR ON THE NORTH ROOF";
    job.conversion.settings.antenna_type = "DISC";
    // The temporary file lives until the end of the full expression, and so stays open for the
    // whole run.
    ASSERT_EQ(job.RunConversion(platform::open_file("out.obs", platform::OpenMode::kWrite).get(), header, {}), DEC_OK);
    // The marker name fills two fields, cut to its first 4 and its first 16 characters.
    EXPECT_EQ(header.long_point_number.str() + '|' + header.point_code.str() + '|' + header.antenna_type.str(),
              "PILL|PILLAR ON THE NO|DISC");
    EXPECT_EQ(header.num_carrier, 1);
}

TEST(SatelliteSelection, LeavesOutWhatStandsUnderFiveDegrees) {
    PerSatellite<CSatAzEl> directions{};
    // Five degrees are 0.08727 rad, so 0.0872 lies just under the limit and 0.0873 just over it.
    directions[0].elevation = 0.0872;
    directions[1].elevation = directions[2].elevation = 0.0873;
    CSatSelection selection;
    // The third satellite stands high enough but is not usable, which leaves index 1, printed as
    // 02.
    selection.usable = 0b011;
    EXPECT_EQ(selection.SelectAboveElevationMask(directions).Format(), "02");
}

TEST(SignalStrength, RunsFromOneToNine) {
    // Values below 30 all give 1, and 30 is the first to give 2. The last pair shows that the
    // largest 8-bit value stays at 9.
    const std::pair<std::uint8_t, int> cases[] = {{20, 1}, {29, 1}, {30, 2}, {33, 5}, {34, 5},
                                                  {36, 6}, {40, 7}, {45, 8}, {60, 9}, {255, 9}};
    // The cast makes a failure print the number, since a uint8_t would be streamed as a character.
    for (const auto& [snr, strength] : cases) EXPECT_EQ(SignalStrengthFromSnr(snr), strength) << int{snr};
}

}  // namespace
}  // namespace converter
