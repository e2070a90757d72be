/*
 * Builds text recordings from a simulated sky, converts them and checks the observation,
 * navigation and almanac files that come out. Ephemerides and epochs are separate strings that a
 * test joins as it likes, so it can put them in either order, cut an epoch short or add odd
 * blocks. Folder and host last for a whole test, and one test relies on that to see which
 * ephemerides an earlier conversion leaves behind.
 */
#include "support/encoders/varnel_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/fake_host.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"

namespace {

namespace varnel = support::varnel_text;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Each value on a line of its own behind a label.
std::string labelled(const std::string& first_line, const std::vector<std::string>& values) {
    // The label and its colon and space take 12 characters, so each value begins in the same
    // column. LabelledEphemeris shortens one label to break this.
    std::string text = first_line;
    for (const std::string& value : values) text += "\r\nTEN LETTER: " + value;
    return text + "\r\n";
}

// The helpers read `sky` at the moment they are called, so a test that wants another sky has to
// assign it before it builds the stream.
class VarnelText : public testing::Test {
protected:
    support::ObsContent decode(const std::string& stream, const std::string& name = "station.txt") {
        EXPECT_EQ(host.run(folder.write(name, stream)), 0);
        return support::read_obs(host.only());
    }

    std::string ephemerides() const {
        std::string text;
        for (const support::Orbit& orbit : sky.orbits()) text += varnel::ephemeris(orbit);
        return text;
    }

    std::string epochs(int from = 0, int to = 8) const {
        std::string text;
        for (int i = from; i < to; ++i) text += varnel::measurements(sky, sky.epoch(i));
        return text;
    }

    /// Gives a satellite line of an epoch other status bits.
    static std::string with_status(std::string epoch, int channel, char status) {
        // The status is the last character before the line's carriage return. The channel must
        // occur in the text, for nothing catches a search that fails.
        epoch[epoch.find('\r', epoch.find('*' + std::to_string(channel))) - 1] = status;
        return epoch;
    }

    support::ScratchFolder folder;
    support::FakeHost host;
    support::Sky sky{{.interval = 1.2, .epochs = 8}};
};

TEST_F(VarnelText, HeaderRecords) {
    const std::string data = ephemerides() + epochs();
    // Without a record that names the site, the file name serves: "station" gives its first four
    // letters, while the three of "abc" leave only the placeholder.
    EXPECT_EQ(decode(data, "abc.txt").header.long_point_number.view(), "XXXXXXX");
    obs::OBSERVATION_HEADER header = decode(data).header;
    EXPECT_EQ(header.long_point_number.view(), "stat");
    EXPECT_EQ(header.receiver_serial.view(), "xxxx");

    // Site 0123 loses its leading zero and is padded with underscores, to eight characters in the
    // header and four in the epoch. The height 1500 becomes 1.5, and the second %V block does not
    // replace it. The second %X block has Q where S or N belongs, and the position of the first
    // one stays.
    const support::ObsContent content =
        decode("%F 950 1\n*1 1 2 0123 4 5\n*2 6 77 8 99\n*3 ROOF PILLAR\n*4 1 2 3 4\n%V 1 2\n*1 1500\n%V 1 2\n2500\n" +
               data + "%X 1 2\n*1 33 30 04.05 S 10 0 0.0W 12.5\n%X 1 2\n*1 1 2 3.0 Q 10 0 0.0E 12.5\n");
    header = content.header;
    EXPECT_THAT((std::vector{header.long_point_number.view(), header.receiver_serial.view(), header.point_info.view(),
                             header.point_code.view(), header.receiver_type.view(), content.epochs[0].site.view()}),
                ElementsAre("123_____", "77", "99", "ROOF PILLAR", "VARNEL Nr.103", "123_"));
    EXPECT_EQ(header.hen[0], 1.5F);
    EXPECT_LT(obs::distance(header.position, obs::geodetic_to_xyz({-33.5 - 4.05 / 3600, -10, 12.5})), 1e-6);
    EXPECT_THAT(host.commands, Contains("progress reset"));
    EXPECT_THAT(host.progress_texts, Contains("VARNEL -> OBS  123_____"));
}

TEST_F(VarnelText, RangesAreBroughtToOneInstantWithoutTheReceiversClock) {
    // The second satellite's carrier count wraps three seconds in.
    const double origin = sky.observe(sky.epoch(0).signals[1].prn, sky.time_of(0) + 3).carrier[0] + 1.5e8;
    std::string stream = ephemerides();
    for (int i = 0; i < 8; ++i) stream += varnel::measurements(sky, sky.epoch(i), origin);
    const support::ObsContent content = decode(stream);
    ASSERT_EQ(content.epochs.size(), 8U);

    // Epoch 0 is only counted above, and the comparison begins with epoch 1.
    for (int i = 1; i < 8; ++i) {
        const obs::ObsRecord& epoch = content.epochs[i];
        const obs::ObsSlot& first = epoch.slots[0];
        // The epoch is dated by the signal's travel time from the first satellite: a code of 21000
        // km puts it about 0.07 s after the sky's nominal time.
        EXPECT_NEAR(epoch.time, sky.time_of(i) + first.code[0] / support::kLightSpeed, 1e-9);
        // What the first satellite's code lacks against the true range is taken as the clock's
        // share. It has to fit all the other satellites within 0.1 m, while the sky's own clock is
        // matched only to 80 m.
        const double clock = sky.observe(first.satellite, epoch.time).code[0] - first.code[0];
        EXPECT_NEAR(clock, sky.clock_at(epoch.time) * support::kLightSpeed, 80);
        for (const obs::ObsSlot& slot : epoch.slots) {
            const support::Signal truth = sky.observe(slot.satellite, epoch.time);
            EXPECT_NEAR(slot.code[0], truth.code[0] - clock, 0.1);
            const double carrier = origin - truth.carrier[0] - clock / support::kWavelength[0];
            // The remainder drops whole multiples of 1e8 cycles, so a count that wrapped still
            // agrees: a difference of 100000000.2 leaves 0.2.
            EXPECT_NEAR(std::remainder(slot.carrier[0] - carrier, 1e8), 0, 0.5);
            EXPECT_EQ(slot.snr[0], std::lround(truth.snr[0]));
        }
    }
}

TEST_F(VarnelText, StatusBitsAndSatellitesWithoutAnEphemeris) {
    const std::size_t count = sky.epoch(0).signals.size();
    // Channels 1, 2 and 3 of epoch 2 get the statuses 1, 2 and 4. The first two come out flagged
    // and the third is missing, which leaves count - 1 slots. The two lines added behind them give
    // no slot either.
    const std::string odd = with_status(with_status(with_status(epochs(2, 3), 1, '1'), 2, '2'), 3, '4') +
                            "*A 700000000 5 0 40 0 0\r\n*E 700000000 5 45 40 0 0\r\n";
    const support::ObsContent content = decode(epochs(0, 2) + odd + epochs(3, 8) + ephemerides());
    const auto flags = [&](std::size_t epoch) {
        std::string text;
        for (const obs::ObsSlot& slot : content.epochs.at(epoch).slots) text += slot.flags[0] == 255 ? 'x' : '.';
        return text;
    };
    EXPECT_THAT((std::vector{flags(0), flags(1), flags(2)}),
                ElementsAre(std::string(count, 'x'), std::string(count, '.'), "xx" + std::string(count - 3, '.')));
}

TEST_F(VarnelText, IntervalIsInReceiverCyclesWhereTheFileStaysReadable) {
    // A spacing of 2.0 s is reported as 1.8, whereas 1.2 and 1.0 stay as they are. Week 1030 does
    // not fit in ten bits, yet has to come back whole.
    for (const auto& [spacing, interval] : {std::pair{1.2, 1.2}, {2.0, 1.8}, {1.0, 1.0}}) {
        sky = support::Sky({.week = 1030, .interval = spacing, .epochs = 8});
        const obs::OBSERVATION_HEADER header = decode(ephemerides() + epochs()).header;
        EXPECT_NEAR(header.interval, interval, 1e-4);
        EXPECT_EQ(header.gps_week, 1030);
    }
}

TEST_F(VarnelText, LastEpochsWithoutAFixAreToldAndTheFilesAreKept) {
    // Cut before channel 4, the epoch keeps three satellites, too few for a fix. At the start of
    // the file it is dropped without a word; only at the end is it told, and the count then
    // chooses between the two wordings.
    const std::string cut = epochs(7, 8).substr(0, epochs(7, 8).find("*4"));
    EXPECT_EQ(decode(ephemerides() + cut + epochs(0, 7)).epochs.size(), 7U);
    EXPECT_THAT(host.warnings, IsEmpty());
    EXPECT_EQ(decode(ephemerides() + epochs(0, 7) + cut).epochs.size(), 7U);
    EXPECT_THAT(host.warnings, ElementsAre("its last epoch gives no position fix, and is left out"));
    EXPECT_EQ(decode(ephemerides() + epochs(0, 6) + cut + cut).epochs.size(), 6U);
    EXPECT_THAT(host.warnings, ElementsAre("its last 2 epochs give no position fix, and are left out"));
    EXPECT_THAT(host.messages, IsEmpty());
}

TEST_F(VarnelText, EphemeridesOfAnEarlierFile) {
    decode(ephemerides() + epochs());
    EXPECT_EQ(decode(epochs()).epochs.size(), 8U);

    // Another week has another sky. What was left must neither serve, nor keep the file's own from being found.
    sky = support::Sky({.week = 960, .start = 388800 + 10800, .interval = 1.2, .epochs = 8});
    // Run directly, because decode expects success and reads an output, and here there is neither.
    host.run(folder.write("station.txt", epochs()));
    EXPECT_THAT(host.produced, IsEmpty());
    EXPECT_THAT(host.messages, ElementsAre("Could not find ephemeris data"));
    EXPECT_EQ(decode(epochs() + ephemerides()).epochs.size(), 8U);
}

TEST_F(VarnelText, EphemerisTakesTheRecordsWeek) {
    support::Orbit at_week_start = sky.orbit(31, 0);
    at_week_start.week = 950;
    at_week_start.toc = at_week_start.toe = 0;
    at_week_start.sent = 0;
    // Characters 3 to 5 of the text hold the week. Time 0 given with week 950 is written as the
    // start of week 951, while 1:33:20, or 5600 s, given with week 960 stays in week 960.
    const std::string other_week = varnel::ephemeris(sky.orbit(32, 7200)).replace(3, 3, "960");
    decode(ephemerides() + epochs() + varnel::ephemeris(at_week_start) + other_week);
    EXPECT_THAT(support::read_file(host.only("N")),
                testing::AllOf(HasSubstr("\n31 98  3 29  0  0  0.0"), HasSubstr("\n32 98  5 31  1 33 20.0")));
}

TEST_F(VarnelText, LabelledEphemeris) {
    // Week 19 comes out as 1024 + 19 = 1043. Angles turn from degrees, minutes and seconds into
    // radians, so 0 0 36, a hundredth of a degree, gives 1.745E-4, and the axis 2.56E7 is written
    // as its root, 5059.64.
    const std::string block =
        labelled("*E 19 0", {"0",      "30",     "4",      "-1.5",   "2",        "3",         "7200",    "5",
                             "2.56E7", "90 0 0", "0 30 0", "0 0 36", "-6.0E-10", "180 0 0.0", "-1.8E-7", "0.01",
                             "7216",   "0",      "1.8E-7", "7",      "-8",       "18",        "36",      "54",
                             "72",     "1",      "-1",     "63",     "0",        "2",         "-9E-9"});
    // Without its first letter the last label is one character short and its value begins a column
    // early. The size checked at the end has room for one added record, so this block must give
    // none.
    const std::string short_label = std::string(block).erase(block.rfind("TEN"), 1);
    decode(ephemerides() + epochs() + block + short_label);
    EXPECT_THAT(support::read_file(host.only("N")),
                testing::EndsWith("\n30 00  1  2  2  0  0.0-1.500000000000D-06 2.000000000000D-09 3.000000000000D-09\n"
                                  "    5.000000000000D+00-8.000000000000D+00 3.141592653590D-09 8.726646259972D-03\n"
                                  "    3.141592653590D-01 1.000000000000D-02 6.283185307180D-01 5.059644256269D+03\n"
                                  "    7.216000000000D+03 9.424777960769D-01 3.141592653590D+00 1.256637061436D+00\n"
                                  "    1.745329251994D-04 7.000000000000D+00 1.570796326795D+00-3.141592653590D-09\n"
                                  "   -6.000000000000D-10 0.000000000000D+00 1.043000000000D+03 1.000000000000D+00\n"
                                  "    2.000000000000D+00 6.300000000000D+01-9.000000000000D-09 4.000000000000D+00\n"
                                  "    7.200000000000D+03 0.000000000000D+00 0.000000000000D+00 0.000000000000D+00\n"));
    // A record is 8 lines of 80 characters with their line ends, hence 640, behind a header of
    // 235.
    EXPECT_EQ(support::read_file(host.only("N")).size(), 235 + 640 * (sky.orbits().size() + 1));
}

TEST_F(VarnelText, AlmanacsOfBothKinds) {
    const std::string text = labelled("*A 19 0", {"3", "5153.6", "10 30 0", "200 0 36", "55 15 0", "300 0 0", "-4.5E-7",
                                                  "0.01", "1E-5", "-2E-11", "61440", "0", "17"});
    std::string pages;
    for (const int prn : {4, 5, 6}) {
        pages +=
            varnel::almanac({.prn = prn, .week = 20, .toa = 4096, .inclination = 0.33125, .sqrt_a = 5150, .m0 = 0.5});
    }
    decode(ephemerides() + epochs() + text + pages);
    // The text's inclination 55 15 0 is written as its excess over 54 degrees, 1.25, and the
    // pages' 0.33125 half circles, or 59.625 degrees, as 5.625. Health 17 appears in hexadecimal
    // as 11, and weeks 19 and 20 as 1043 and 1044.
    EXPECT_EQ(support::read_file(host.only("A")),
              "         3         4         5         6\n"
              "        11         0         0         0\n"
              "  0.010000  0.000000  0.000000  0.000000\n"
              "    5153.6    5150.0    5150.0    5150.0\n"
              "   300.000     0.000     0.000     0.000\n"
              "    10.500     0.000     0.000     0.000\n"
              "   200.010    90.000    90.000    90.000\n"
              "     61440      4096      4096      4096\n"
              "    1.2500    5.6250    5.6250    5.6250\n"
              "-0.0004500 0.0000000 0.0000000 0.0000000\n"
              "   10000.0       0.0       0.0       0.0\n"
              "     -0.02      0.00      0.00      0.00\n"
              "      1043      1044      1044      1044\n\n");
}

}  // namespace
