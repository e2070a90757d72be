/*
 * Checks how decoded epochs become OBS files: how these are named, split, dated and published. The
 * fixture's convert writes a row of epochs through an ObservationOutput and finishes it, while
 * other tests drive the steps themselves to add companions, splits or dates. Conversions within a
 * test share one DecodeRun, which remembers inputs and outputs, so their order matters. The tests
 * at the end cover RecordingWeek, which turns a week and a second into a time that runs on from
 * the header's week.
 */
#include "decoder/toolkit/observation_output.h"

#include <filesystem>

#include <gmock/gmock.h>

#include "decoder/toolkit/recording_week.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"

namespace decoder {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The header's week 1000 begins on 7 March 1999, day 66.
class ObservationOutputTest : public ::testing::Test {
protected:
    // Epochs are 30 s apart, so the default ten span 270 s; from counts from the start of the
    // header's week.
    void write_epochs(ObservationOutput& output, double from, int count = 10) const {
        for (int i = 0; i < count; ++i) output.write(support::sample_epoch(header, from + 30.0 * i));
    }

    // Returns the name of the finished file, or an empty text where too few epochs came to make
    // one, as with a single epoch.
    std::string convert(const std::string& input, NameMode mode = NameMode::kSession, int epochs = 10) {
        ObservationOutput output(run, input, header);
        write_epochs(output, 0, epochs);
        return output.finish({}, mode);
    }

    support::ScratchFolder folder;
    DecodeRun run{nullptr, nullptr, nullptr};
    obs::OBSERVATION_HEADER header = support::sample_header();
};

TEST_F(ObservationOutputTest, NamesTheFileAfterItsPointAndNeverLetsThePointSteerThePath) {
    // Names take four characters of the point, filled up with underscores, then the day 066 and a
    // session letter. An empty point falls back on the input's name, ab12. Characters that could
    // act in a path or a pattern become underscores, so ../x gives ___x.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "ab12066A.OBS"},         {"__XY", "XY__066A.OBS"},    {"_____X", "_X__066A.OBS"},
        {"????", "ROV_066A.OBS"},     {"../x", "___x066A.OBS"},    {"C:\\y", "C__y066A.OBS"},
        {"a\n?\xE4", "a___066A.OBS"}, {"LONGNAME", "LONG066A.OBS"}};
    for (const auto& [point, name] : cases) {
        header.long_point_number = point;
        EXPECT_EQ(convert("ab12345.dat"), name);
    }
    EXPECT_EQ(convert("ab12345.dat", NameMode::kShortPoint), "LO__066B.OBS");
}

TEST_F(ObservationOutputTest, TakesTheFirstFreeSessionInAnyLetterCase) {
    for (char letter = 'a'; letter < 'z'; ++letter) folder.write(std::string("test066") + letter + ".obs", "old");
    EXPECT_EQ(convert("in.dat"), "TEST066Z.OBS");
    // Past Z the session takes two letters and drops the last digit of the day, so the name stays
    // at eight characters.
    EXPECT_EQ(convert("in.dat"), "TEST06AA.OBS");
    EXPECT_EQ(convert("in.dat"), "TEST06AB.OBS");
}

TEST_F(ObservationOutputTest, ReplacesAnOldFileOnlyByACompleteOneAndNeverAFileOfThisRun) {
    folder.write("site.obs", "old");
    EXPECT_EQ(convert("site.99o", NameMode::kInputName, 1), "");
    EXPECT_EQ(support::read_file("site.obs"), "old");

    EXPECT_EQ(convert("site.99o", NameMode::kInputName), "site.OBS");
    // site.OBS now belongs to this run, so a second input of that name falls back on a session
    // name.
    EXPECT_EQ(convert("site.00o", NameMode::kInputName), "TEST066A.OBS");
    // An input of the run is protected too: input.OBS would replace input.obs, since case does not
    // count.
    run.add_input(folder.write("input.obs", "RINEX"));
    EXPECT_EQ(convert("input.obs", NameMode::kInputName), "TEST066B.OBS");
    EXPECT_THAT(folder.names(), ElementsAre("TEST066A.OBS", "TEST066B.OBS", "input.obs", "site.OBS"));
}

TEST_F(ObservationOutputTest, KeepsCompanionsThatHoldMoreThanAHeader) {
    {
        // Both temporaries end with this block, before the folder is listed, so what was not
        // published is gone by then.
        auto navigation = create_temporary("in.dat", "TMP@@BRD", DEC_ERR_CREATE_EPHEMERIS);
        auto almanac = create_temporary("in.dat", "TMP@@ALM", DEC_ERR_CREATE_ALMANAC);
        // 401 bytes are kept and 400 are not, which pins the limit between a bare header and real
        // content.
        ASSERT_TRUE(platform::write_text(navigation.stream(), std::string(401, 'n')));
        ASSERT_TRUE(platform::write_text(almanac.stream(), std::string(400, 'a')));
        ObservationOutput output(run, "in.dat", header);
        write_epochs(output, 0);
        output.finish({.navigation = &navigation, .almanac = &almanac});
    }
    EXPECT_THAT(folder.names(), ElementsAre("TEST066A.99N", "TEST066A.OBS"));
}

TEST_F(ObservationOutputTest, MovesLaterFilesToTheirOwnWeek) {
    ObservationOutput output(run, "in.dat", header);
    write_epochs(output, 604000);
    // The last epoch is at 604270, so 900 must belong to the next week: run_on gives 604800 + 900
    // = 605700, which the new file counts as 900 of week 1001.
    output.split(output.run_on(900));
    write_epochs(output, output.run_on(900));
    write_epochs(output, 5 * 604800 + 60);  // further on than one header can span
    output.finish();

    // Day 66 plus 6, 7 and 35 whole days gives 72, 73 and 101.
    ASSERT_THAT(folder.names(), ElementsAre("TEST072A.OBS", "TEST073A.OBS", "TEST101A.OBS"));
    for (const auto& [name, week, start] : {std::tuple("TEST073A.OBS", 1001, 900), {"TEST101A.OBS", 1005, 60}}) {
        const support::ObsContent content = support::read_obs(name);
        EXPECT_EQ(content.header.gps_week, week);
        EXPECT_EQ(content.header.start, start);
        EXPECT_EQ(content.epochs.size(), 10U);
    }
}

TEST_F(ObservationOutputTest, DatesToTheEndOf2079AndRefusesWhatComesAfter) {
    header.gps_week = obs::kMaxWeek;
    // Week 5217 begins on 31 December 2079, day 365.
    EXPECT_EQ(convert("in.dat"), "TEST365A.OBS");
    EXPECT_EQ(support::read_obs("TEST365A.OBS").header.gps_week, 5217);
    std::filesystem::remove("TEST365A.OBS");

    // A later file of the same recording is refused like a recording that begins there.
    for (const int week : {obs::kMaxWeek, obs::kMaxWeek + 1}) {
        header.gps_week = static_cast<std::int16_t>(week);
        try {
            ObservationOutput output(run, "in.dat", header);
            // Both rounds reach the same moment, 60 s into week 5218: as 604860 from week 5217 and
            // as 60 from week 5218.
            write_epochs(output, 604800 * (obs::kMaxWeek + 1 - week) + 60);
            output.finish();
            ADD_FAILURE() << "week " << week;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.result(), DEC_ERR_WEEK_OUT_OF_RANGE);
        }
    }
    EXPECT_THAT(folder.names(), IsEmpty());
}

TEST_F(ObservationOutputTest, AFailedWriteOrRenameIsAFailureAndLeavesNothing) {
    for (const int room : {0, 500, 1500}) {
        const support::FileSizeLimit limit(room);
        EXPECT_THROW(convert("in.dat"), Failure);
    }
    // A directory in the way makes the final rename fail. names() does not list it, so an empty
    // list means that no temporary file is left.
    std::filesystem::create_directory("in.OBS");
    EXPECT_THROW(convert("in.dat", NameMode::kInputName), Failure);
    EXPECT_THAT(folder.names(), IsEmpty());
}

TEST_F(ObservationOutputTest, RefusesAFileWithoutAWeekOrAPositionAndPublishesNothingOfIt) {
    const obs::OBSERVATION_HEADER intact = header;
    // Week 0 counts as unset like kUnsetWeek, and a position of 1, 2, 3, next to the earth's
    // centre, counts as none.
    const struct {
        std::int16_t week;
        obs::Xyz position;
        DecodeResult result;
        std::string detail;
    } cases[] = {
        {0, intact.position, DEC_ERR_NO_WEEK, "e0005a94.076 holds no GPS ephemeris"},
        {obs::kUnsetWeek, intact.position, DEC_ERR_NO_WEEK, "e0005a94.076 holds no GPS ephemeris"},
        {intact.gps_week, {}, DEC_ERR_NO_POSITION, "no ephemeris of its satellites was read"},
        {intact.gps_week, {1, 2, 3}, DEC_ERR_NO_POSITION, "no ephemeris of its satellites was read"},
    };
    for (const auto& c : cases) {
        header.gps_week = c.week;
        header.position = c.position;
        try {
            auto navigation = create_temporary("in.dat", "TMP@@BRD", DEC_ERR_CREATE_EPHEMERIS);
            ASSERT_TRUE(platform::write_text(navigation.stream(), std::string(401, 'n')));
            ObservationOutput output(run, "in.dat", header);
            // Both reasons are set, and the failure must carry the one that matches what is
            // missing.
            output.missing().week = "e0005a94.076 holds no GPS ephemeris";
            output.missing().position = "no ephemeris of its satellites was read";
            write_epochs(output, 0);
            output.finish({.navigation = &navigation});
            ADD_FAILURE() << "week " << c.week;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.result(), c.result);
            EXPECT_EQ(failure.detail(), c.detail);
        }
        EXPECT_THAT(folder.names(), IsEmpty());
    }
}

TEST_F(ObservationOutputTest, ARunThatGoesBackBeginsAFileAndTheCompanionsStayWithTheLast) {
    {
        auto navigation = create_temporary("in.dat", "TMP@@BRD", DEC_ERR_CREATE_EPHEMERIS);
        ASSERT_TRUE(platform::write_text(navigation.stream(), std::string(401, 'n')));
        ObservationOutput output(run, "in.dat", header);
        // 90000 s lies on day 67; the return to 0 then begins a file for day 66.
        write_epochs(output, 90000);
        write_epochs(output, 0, 20);
        write_epochs(output, 5 * 604800, 1);  // a stray, far beyond what the file can take
        output.finish({.navigation = &navigation});
    }
    // The companion takes the name of the file finished last, TEST066A, though TEST067A holds the
    // later day.
    ASSERT_THAT(folder.names(), ElementsAre("TEST066A.99N", "TEST066A.OBS", "TEST067A.OBS"));
    EXPECT_EQ(support::read_obs("TEST067A.OBS").times().front(), 90000);
    EXPECT_EQ(support::read_obs("TEST066A.OBS").times().size(), 20U);
}

TEST_F(ObservationOutputTest, MovesAFileByAWeekWhereOnlyThatPutsItsLastEpochNearTheTimesThatDateIt) {
    constexpr double kDay = 86400;
    for (const double dated_at : {2 * kDay, 9 * kDay}) {
        ObservationOutput output(run, "in.dat", header);
        output.date_by(dated_at);
        // The last epoch falls at 9 days exactly. Dated at 2 days, the file moves back by seven
        // and its first epoch goes from day 74 to 67; dated at 9 days it stays.
        write_epochs(output, 9 * kDay - 270);  // a week after the time that dates it, or at it
        const std::string path = output.finish();
        const support::ObsContent content = support::read_obs(path);
        const bool moved = dated_at == 2 * kDay;
        const double last = (content.header.gps_week - 1000) * 604800.0 + content.times().back();
        EXPECT_EQ(last, moved ? 2 * kDay : 9 * kDay);
        EXPECT_THAT(path, testing::EndsWith(moved ? "TEST067A.OBS" : "TEST074A.OBS"));
        std::filesystem::remove(path);
    }
}

TEST_F(ObservationOutputTest, AStretchThatNothingDatesAcrossAPauseIsUndated) {
    constexpr double kDay = 86400;
    ObservationOutput output(run, "in.dat", header, {.keeps_pieces = true});
    output.date_by(2.5 * kDay);  // the latest orbits, of the second stretch only
    for (const double from : {4.5 * kDay, 2.52 * kDay}) {
        // 2.52 days lies before the last epoch, so run_on puts it into the next week, at 9.52.
        // Within its week it is 0.02 days from the given date, while the first stretch is two days
        // off.
        for (int i = 0; i < 10; ++i) output.write(support::sample_epoch(header, output.run_on(from + 30.0 * i)));
    }
    ClosedObservations last = output.close();
    std::vector<ClosedObservations> pieces = output.take_pieces();
    ASSERT_EQ(pieces.size(), 1U);
    EXPECT_TRUE(pieces.front().undated);
    EXPECT_FALSE(last.undated);
}

/// A record that comes before the week is known is dated by the epochs; only an epoch without a week makes the
/// recording one whose receiver does not record it, of which the warnings speak.
TEST(RecordingWeekTest, OnlyEpochsWithoutAWeekCountAsRunOn) {
    struct Discard final : obs::RecordSink {
        void write(const obs::ObsRecord& /*epoch*/) override {}
        void write(const obs::NavRecord& /*position*/) override {}
        void write(const obs::EventRecord& /*event*/) override {}
    } discard;
    for (const bool epoch_without_week : {false, true}) {
        obs::OBSERVATION_HEADER header = support::sample_header();
        header.gps_week = obs::kUnsetWeek;
        obs::EpochSequencer epochs(discard, obs::EpochSequencer::Sink::kRecording);
        RecordingWeek week(header, epochs);
        EXPECT_EQ(week.time_of({0, 5000}), 5000);  // a position before the first epoch
        if (epoch_without_week) {
            EXPECT_EQ(week.epoch_time({0, 5010}), 5010);
        }
        EXPECT_EQ(week.epoch_time({1000, 5020}), 5020);
        // The first week that an epoch names is written into the header.
        EXPECT_EQ(header.gps_week, 1000);
        EXPECT_EQ(epochs.runs_on(), epoch_without_week);
    }
}

/// A receiver that writes 0 for a week it does not know yet, or a damaged week, names none: such an epoch follows
/// the one before it across the end of the week, and is no run back.
TEST(RecordingWeekTest, AnEpochWithoutAWeekFollowsTheOneBefore) {
    struct Passed final : obs::RecordSink {
        void write(const obs::ObsRecord& epoch) override { times.push_back(epoch.time); }
        void write(const obs::NavRecord& /*position*/) override {}
        void write(const obs::EventRecord& /*event*/) override {}
        std::vector<double> times;
    } passed;
    obs::OBSERVATION_HEADER header = support::sample_header();
    obs::EpochSequencer epochs(passed, obs::EpochSequencer::Sink::kRecording);
    RecordingWeek week(header, epochs);
    // Counted from week 1000 this is 1004800, close to where the last two epochs, 400030 and
    // 400040, must land.
    week.date_by({1001, 400000});  // an ephemeris, which dates the stretch after a pause of four days
    // Weeks 0 and 40000 are ignored, so 5 after 604790 becomes 604805 and 25 becomes 604825; week
    // 1001 then agrees with the count, at 604835.
    const GpsEpoch times[] = {{1000, 604780}, {1000, 604790}, {0, 5},      {0, 15},
                              {40000, 25},    {1001, 35},     {0, 400030}, {0, 400040}};
    for (const GpsEpoch& time : times) epochs.write(support::sample_epoch(header, *week.epoch_time(time)));
    // Passes on what the sequencer may still hold, before the list is compared.
    epochs.flush();
    EXPECT_THAT(passed.times, ElementsAre(604780, 604790, 604805, 604815, 604825, 604835, 1004830, 1004840));
}

}  // namespace
}  // namespace decoder
