// Surveys of several occupations: events, sites, names and separate files.

#include <filesystem>
#include <set>

#include <gmock/gmock.h>

#include "decoder/formats/trimble_fixture.h"
#include "platform/path.h"
#include "support/packing.h"

namespace {

using namespace support;
using namespace support::trimble;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

/// The runs of equal sites, such as "AB12*4 ????*2".
std::string sites_of(const ObsContent& content) {
    // `end` is carried over from one run to the next, and the epoch at `first` equals itself, so
    // the inner loop moves on by at least one and the outer loop ends. Sites A, A, B give "A*2
    // B*1", and content without epochs gives an empty string.
    std::string text;
    for (std::size_t first = 0, end = 0; first < content.epochs.size(); first = end) {
        while (end < content.epochs.size() && content.epochs[end].site == content.epochs[first].site) ++end;
        text += (first > 0 ? " " : "") + content.epochs[first].site.str() + "*" + std::to_string(end - first);
    }
    return text;
}

// Builds two surveys of 15 epochs, numbered 0 to 14, that several tests share. Marks 1 and 2
// enclose a stop-and-go occupation, marks 48 and 49 a static one. The epoch ranges must join
// without a gap, because the tests count epochs per site and look times up by epoch number.
class TrimbleSites : public Trimble {
protected:
    // The first site record comes two epochs after its mark, yet the expected sites give AB12 to
    // epochs 2 to 5: a name reaches back to the mark that opened its occupation. The second
    // occupation takes its height from a record of its own.
    std::string stop_and_go() const {
        return receiver + epochs(0, 2) + mark(1) + epochs(2, 4) + site_record("AB12", "   1.543S") + epochs(4, 6) +
               mark(2) + epochs(6, 9) + mark(1) + site_record("ABCDEFGH") + record(16, 43, "   1.750V") +
               epochs(9, 12) + mark(2) + epochs(12, 15);
    }

    /// The second site is 11 km from the first, and the receiver is already there during the last epochs before it.
    std::string rover() {
        // These bytes must be made before `sky` is replaced, since `epochs` reads the sky at the
        // time of the call. The ephemerides come along once, with epoch 0.
        std::string bytes = receiver + position_record({}, sky.time_of(0)) + epochs(0, 2) + mark(48) +
                            site_record("AB12", "   1.543S") + epochs(2, 6) + mark(49);
        // The new sky stays in the fixture after the call. A test then finds the second site in
        // `sky` and has to build a default `Sky()` to get the first.
        sky = Sky({.latitude_deg = 48.35});
        return bytes + epochs(6, 9) + mark(48) + site_record("CD34", "   0.000V", 30) + epochs(9, 12) + mark(49) +
               epochs(12, 15);
    }

    // Drops the folder from the paths but keeps the order of `host.produced`, which the tests
    // compare with `ElementsAre`.
    std::vector<std::string> produced_names() const {
        std::vector<std::string> names;
        for (const std::string& path : host.produced) names.emplace_back(platform::file_name(path));
        return names;
    }
};

TEST_F(TrimbleSites, StopAndGoGetsAnEventForEachOccupation) {
    const ObsContent content = decode(stop_and_go());
    EXPECT_THAT(produced_names(), ElementsAre("ROVE085A.98N", "ROVE085A.OBS"));
    // The recording itself is the third file, so no temporary one is left behind.
    EXPECT_EQ(folder.names().size(), 3U);
    EXPECT_EQ(content.header.ident, obs::kStopAndGo | obs::kSlopeHeight);
    // A name longer than four characters shows in the site from its fifth character on: ABCDEFGH
    // gives EFGH.
    EXPECT_EQ(sites_of(content), "????*2 AB12*4 ????*3 EFGH*3 ????*3");
    // An event stands just before the first epoch of its occupation: after epochs 0 and 1 comes
    // the one for epoch 2, and seven epochs later the one for epoch 9.
    EXPECT_EQ(content.order, "OOEOOOOOOOEOOOOOO");
    EXPECT_THAT(content.events[0].point_number.str(), StartsWith("AB12____"));
    EXPECT_EQ(content.events[0].hen[0], 1.543F);
    EXPECT_EQ(content.events[1].hen[0], 1.75F);
    EXPECT_EQ(content.events[1].ref_time, sky.time_of(9));
    EXPECT_THAT(host.progress_texts, testing::Contains("TRIMBLE -> OBS  AB12____"));
}

// The same bytes are decoded 30 times. The set drops duplicates, so a size of 30 shows that no
// name came twice.
TEST_F(TrimbleSites, EveryRoverHasANameOfItsOwn) {
    const std::string survey = stop_and_go();
    std::set<std::string> names;
    for (int i = 0; i < 30; ++i) names.insert(decode(survey).header.long_point_number.str());
    EXPECT_EQ(names.size(), 30U);
    EXPECT_THAT(names, testing::Each(StartsWith("ROVER_")));
}

TEST_F(TrimbleSites, MarksDecideModeAndSites) {
    const auto site = [](const char* name) { return site_record(name, "   1.500V", 30); };
    // The first case loses its leading zeros, its blank and what lies beyond eight characters:
    // "0012 345" becomes 12345, whose site is 5___. Of two static occupations in one file, the
    // later one names the header. An occupation without epochs leaves no site, and one without an
    // end mark runs to the last epoch.
    const struct {
        std::string records;
        obs::ObservationMode mode;
        const char* name;
        const char* sites;
    } cases[] = {
        {site("0012 3456") + epochs(0, 8), obs::kStatic, "12345___", "5___*8"},
        {site("A") + epochs(0, 4) + mark(36) + site("B") + epochs(4, 8), obs::kStatic, "B_______", "A___*4 B___*4"},
        {site("A") + epochs(0, 4) + mark(2) + epochs(4, 8), obs::kKinematic, "ROVER", "A___*4 ????*4"},
        {mark(48) + site("A") + epochs(0, 4) + mark(49) + epochs(4, 8), obs::kStatic, "A_______", "A___*4 ????*4"},
        // The first occupation has no epoch and the last no end.
        {mark(1) + mark(2) + mark(1) + site("A") + epochs(0, 4) + mark(2) + mark(1) + site("B") + epochs(4, 8),
         obs::kStopAndGo, "ROVER", "A___*4 B___*4"},
    };
    for (const auto& c : cases) {
        const ObsContent content = decode(receiver + c.records);
        EXPECT_EQ(sites_of(content), c.sites);
        EXPECT_EQ(content.header.mode(), c.mode) << c.sites;
        // Just the start is compared, because a name that begins with ROVER goes on with a part
        // that differs from run to run.
        EXPECT_THAT(content.header.long_point_number.str(), StartsWith(c.name));
    }
}

TEST_F(TrimbleSites, BlankNameLeavesTheOneBefore) {
    const struct {
        std::string records;
        const char* name;
    } cases[] = {
        {site_record("n1", "   0.315V") + site_record_named_first("nw1"), "nw1_____"},
        {site_record("n1", "   0.315V") + site_record_named_first(""), "n1______"},
        {site_record("n1", "   0.315V") + site_record("", "   0.000V", 30), "n1______"},
        // Where both hold a name, the one behind the height counts.
        {record(16, 3, Packer().text("XY9", 50, ' ').raw("   0.315V").text("AB12", 8, ' ').bytes()), "AB12____"},
    };
    for (const auto& c : cases) {
        const ObsContent content = decode(receiver + c.records + epochs(0, 8));
        EXPECT_EQ(content.header.long_point_number.view(), c.name);
        EXPECT_EQ(content.header.point_info.view(), c.name);
        // A height of zero is one that was not measured.
        EXPECT_EQ(content.header.hen[0], 0.315F);
        // File names take the first four characters of the padded name and then the day: nw1_____
        // gives nw1_085 and n1______ gives n1__085.
        EXPECT_THAT(produced_names(), testing::Each(StartsWith(std::string(c.name, 4) + "085")));
    }
}

TEST_F(TrimbleSites, RoverIsSplitIntoItsOccupations) {
    // The whole recording is called AB12 too, and its navigation file keeps the first session.
    run(record(5, 0, "..AB12 ") + rover());
    // `run` is called directly because `decode` reads back a single observation file. The
    // navigation file holds session A of AB12, so the first occupation moves on to B, while CD34
    // is a new name and starts at A.
    ASSERT_THAT(produced_names(), ElementsAre("AB12085A.98N", "AB12085B.OBS", "CD34085A.OBS"));
    EXPECT_EQ(folder.names().size(), 4U);

    const ObsContent first = read_obs(host.produced[1]);
    // The last epoch before a start mark counts as part of the occupation. So AB12 has epochs 1 to
    // 5 and CD34 epochs 8 to 11, and the cut between the files falls before epoch 8: 8 and 7
    // epochs make up the 15.
    EXPECT_EQ(sites_of(first), "????*1 AB12*5 ????*2");
    EXPECT_EQ(first.order, "NOEOOOOOOO");
    EXPECT_EQ(first.header.hen[0], 1.543F);
    EXPECT_EQ(first.header.ident, obs::kShortStatic | obs::kSlopeHeight);
    EXPECT_LE(obs::distance(first.header.position, Sky().position()), 15);

    const ObsContent second = read_obs(host.produced[2]);
    EXPECT_EQ(sites_of(second), "CD34*4 ????*3");
    EXPECT_EQ(second.header.start, sky.time_of(8));
    // The slope flag is missing here because the height of CD34 ends in V, where that of AB12 ends
    // in S.
    EXPECT_EQ(second.header.ident, obs::kShortStatic);
    EXPECT_LE(obs::distance(second.header.position, sky.position()), 15);
}

TEST_F(TrimbleSites, AnOccupationOfOneEpochIsKept) {
    // The epoch before the second start mark lies inside AAAA, so BBBB does not take it over and
    // is left with epoch 8 alone. A static occupation is kept even though it spans no time at all.
    run(receiver + mark(48) + site_record("AAAA") + epochs(0, 8) + mark(49) + mark(48) + site_record("BBBB") +
        epochs(8, 9) + mark(49));
    EXPECT_EQ(read_obs(host.only("BBBB085A.OBS")).epochs.size(), 1U);
}

TEST_F(TrimbleSites, ManyOccupationsAcrossTheEndOfTheWeek) {
    sky = Sky({.start = kWeek - 1500});
    std::string survey = receiver;
    for (int i = 0; i < 150; ++i) {
        // Occupation `i` has epochs 3i to 3i + 2, so the last one, 1149, starts at epoch 447.
        survey += mark(48) + site_record(std::to_string(1000 + i)) + epochs(3 * i, 3 * i + 3) + mark(49);
    }
    run(survey);
    const std::vector<std::string> files = host.produced_ending(".obs");
    ASSERT_EQ(files.size(), 150U);
    const ObsContent last = read_obs(files.back());
    EXPECT_EQ(sites_of(last), "1149*3");
    EXPECT_EQ(last.header.gps_week, 951);
    // The sky's time runs on past the end of the week, whereas the header counts from the start of
    // week 951.
    EXPECT_EQ(last.header.start, sky.time_of(447) - kWeek);
}

TEST_F(TrimbleSites, AbortInTheSecondPassLeavesNothing) {
    // A braced list is evaluated from left to right, so `stop_and_go` still sees the default sky
    // before `rover` replaces it.
    for (const std::string& survey : {stop_and_go(), rover()}) {
        host.abort_at_poll = 0;
        run(survey);
        for (const std::string& path : host.produced) std::filesystem::remove(path);
        // The complete run before this one has counted the polls, and the abort is set to the last
        // of them. The files of that run are removed first, so that what the folder holds
        // afterwards comes from the aborted run.
        host.abort_at_poll = host.polls;
        EXPECT_EQ(run(survey), -1);
        EXPECT_THAT(host.produced, IsEmpty());
        EXPECT_THAT(folder.names(), ElementsAre("00ab_123.dat"));
    }
}

TEST_F(TrimbleSites, OccupationsWithoutAWeekOrAPositionFailAndSayWhy) {
    // Builds its epochs directly, since `epochs(0, ...)` would add the ephemerides whose absence
    // is tested. The end mark is the start mark plus one: 1 and 2, or 48 and 49.
    const auto occupation = [this](int start_mark, const char* name, int first) {
        std::string bytes = mark(start_mark) + site_record(name);
        for (int i = first; i < first + 20; ++i) bytes += epoch_record(sky.time_of(i), 1, satellite_block(signal));
        return bytes + mark(start_mark + 1);
    };
    const std::pair<std::string, const char*> cases[] = {
        {receiver, "No position could be fixed: it holds no position record and no ephemeris\n"},
        {"", "No GPS week: the recording cannot be dated: none of its records gives the week\n"},
    };
    for (const auto& [start, message] : cases) {
        for (const int start_mark : {1, 48}) {
            SCOPED_TRACE(testing::Message() << message << " with marks " << start_mark);
            run(start + occupation(start_mark, "AB12", 0) + occupation(start_mark, "CD34", 20));
            // Two occupations fail for the same reason, but the message must come once.
            EXPECT_THAT(host.messages, ElementsAre(message));
            EXPECT_THAT(folder.names(), ElementsAre("00ab_123.dat", "error.tmp"));
        }
    }
}

TEST_F(TrimbleSites, FieldNotesNameTheEquipment) {
    // An unknown code that starts with E still tells an external antenna, and other unknown codes
    // give plain UNKNOWN.
    for (const auto& [code, name] : {std::pair{"IE", "ATTACHABLE"},
                                     {"IX", "INTERNAL"},
                                     {"E2", "EXT_GEODETIC_L12"},
                                     {"EZ", "EXT_UNKNOWN"},
                                     {"Q1", "UNKNOWN"}}) {
        const obs::OBSERVATION_HEADER header = decode(receiver + record(16, 27, std::string("388800") + code + "4711") +
                                                      record(16, 4, "4000SSE 7.19....3324A05555......") + epochs(0, 8))
                                                   .header;
        // Names are padded with blanks to 20 characters: ATTACHABLE gets ten of them.
        EXPECT_EQ(header.antenna_type.view(), (name + std::string(20, ' ')).substr(0, 20));
        EXPECT_EQ(header.antenna_number.view(), "4711                ");
        EXPECT_EQ(header.receiver_type.view(), "4000SSE 7.19....");
        EXPECT_EQ(header.receiver_serial.view(), "3324A05555......");
    }
}

}  // namespace
