/*
 * Tests epoch, position and event records both as bytes and as objects. The fixture writes single
 * records to a scratch file, puts their bytes behind a header and reads the result record by
 * record. Each outcome becomes one letter, so a whole sequence can be compared as a short string.
 * After a read, the fixture's epoch, position and event hold what was read last, and the tests
 * look there for the contents.
 */
#include <cmath>
#include <functional>
#include <numeric>

#include <gmock/gmock.h>

#include "io/byte_reader.h"
#include "obs/raw_file.h"
#include "support/obs_content.h"
#include "support/scratch_folder.h"

namespace obs {
namespace {

using ::testing::ElementsAre;

class RecordsTest : public ::testing::Test {
protected:
    RecordsTest() {
        header.start = 100;
        header.end = 200;
        header.interval = 1;
    }

    template <class Record>
    std::string bytes_of(const Record& record) const {
        platform::File file = platform::open_file("record", platform::OpenMode::kWrite);
        EXPECT_TRUE(record.write(file.get()) && platform::close_file(std::move(file)));
        return support::read_file("record");
    }

    std::string epoch_at(double time) const { return bytes_of(support::sample_epoch(header, time)); }

    /// The kinds of the records read, with '!' for each damaged stretch.
    std::string read(const std::string& records, ObsRawFile::Dialect dialect = ObsRawFile::Dialect::kLibrary) {
        const std::string content = bytes_of(header) + records;
        // A new reader for each call, so that nothing kept from an earlier file affects this one.
        raw = ObsRawFile(dialect);
        const platform::File file = raw.open(folder.write("r.obs", content).c_str());
        epoch = ObsRecord(header);
        std::string kinds;
        for (std::int64_t at = kHeaderSize; at < std::ssize(content); at = platform::tell(file.get())) {
            // The result of read_record picks the letter: 0 is damage, 1 an epoch, 2 a position
            // and 3 an event.
            kinds += "!ONE"[static_cast<int>(raw.read_record(file.get(), epoch, position, event))];
            // The search is given the place where the damaged record began, not where reading
            // stopped, so a record that starts inside the damaged stretch can still be found. If
            // there is none, the loop has to end here.
            if (kinds.back() == '!' && !raw.find_next_record(file.get(), at)) break;
        }
        return kinds;
    }

    support::ScratchFolder folder;
    OBSERVATION_HEADER header = support::sample_header();
    ObsRawFile raw;
    ObsRecord epoch;
    NavRecord position;
    EventRecord event;
};

TEST_F(RecordsTest, AnEpochHasItsLayoutAndComesBackTheSame) {
    ObsRecord written = support::sample_epoch(header, 150, {5, 40});
    written.slots[1].channel = 9;
    written.slots[1].flags = {1, 255};
    const std::string bytes = bytes_of(written);

    io::ByteReader in(io::as_bytes(bytes));
    EXPECT_EQ(in.text(2), "OR");
    // Eighteen bytes come before the slots and each slot takes 42, so two slots make 102.
    EXPECT_EQ(in.le<std::uint16_t>(), 18 + 2 * 42);
    EXPECT_EQ(in.le<double>(), 150);
    EXPECT_EQ(in.at(17).byte(), 2);
    // Slot 1 starts at 18 + 42 = 60, with satellite 40 (0x28) in the low byte and channel 9 above
    // it. Two 8-byte codes follow from 62, two carriers from 78 and one 4-byte Doppler from 94.
    // That leaves four bytes up to 102, the last two being the flags.
    EXPECT_EQ(in.at(60).le<std::uint16_t>(), 0x0928);
    EXPECT_EQ(in.at(78).le<double>(), written.slots[1].carrier[0]);
    EXPECT_EQ(in.at(94).le<float>(), written.slots[1].doppler[0]);
    EXPECT_THAT(in.bytes(in.remaining()), ElementsAre(45, 40, 1, 255));

    ASSERT_EQ(read(bytes), "O");
    EXPECT_EQ(epoch, written);
}

TEST_F(RecordsTest, EpochsAreHeldToTheHeaderAndToFiniteValues) {
    // Start and end allow about 0.2 s: 99.79 and 200.21 fail, 99.81 and 200.19 pass. Epochs must
    // also keep their distance at an interval of 1 s: 100.56 comes 0.75 s after the accepted 99.81
    // and fails, 100.66 comes 0.85 s after it and passes.
    EXPECT_EQ(read(epoch_at(99.79) + epoch_at(99.81) + epoch_at(100.56) + epoch_at(100.66) + epoch_at(200.21) +
                   epoch_at(200.19)),
              "!O!O!O");
    // Damage may cost only its own record: the intact epoch behind it is still found. The last two
    // cases keep their values finite and break the size instead, by a missing Doppler and by a
    // thirteenth slot.
    for (const auto& damage : std::vector<std::function<void(ObsRecord&)>>{
             [](ObsRecord& r) { r.time = NAN; }, [](ObsRecord& r) { r.slots[1].satellite = 0; },
             [](ObsRecord& r) { r.slots[1].satellite = 65; }, [](ObsRecord& r) { r.slots[3].code[1] = INFINITY; },
             [](ObsRecord& r) { r.slots[0].carrier[0] = NAN; }, [](ObsRecord& r) { r.slots[2].doppler[0] = NAN; },
             [](ObsRecord& r) { r.layout.num_doppler = 0; }, [](ObsRecord& r) { r.slots.resize(13, r.slots[0]); }}) {
        ObsRecord damaged = support::sample_epoch(header, 150);
        damage(damaged);
        EXPECT_EQ(read(bytes_of(damaged) + epoch_at(151)), "!O");
    }
}

TEST_F(RecordsTest, AnEpochKeepsInOrderTheFirstReadableSlotOfEachSatelliteUpToTheMost) {
    struct Case {
        std::vector<int> satellites;
        std::function<void(ObsRecord&)> damage;
        std::vector<std::size_t> kept;  ///< of the slots
    };
    std::vector<int> many(kMaxCapacity + 3);
    std::iota(many.begin(), many.end(), 1);
    std::vector<std::size_t> most(kMaxCapacity);
    std::iota(most.begin(), most.end(), 0);
    const auto intact = [](ObsRecord&) {};
    // Satellites run from 1 to 64, and the order of arrival stays, as in 3, 64, 1. An unreadable
    // slot does not claim its satellite: when the first slot of satellite 3 is damaged, the second
    // is kept.
    const Case cases[] = {
        {{3, 7, 9}, intact, {0, 1, 2}},
        {{3, 7, 3, 7, 9}, intact, {0, 1, 4}},
        {{0, 3, 65, 64, 1}, intact, {1, 3, 4}},
        {{3, 7, 9, 11},
         [](ObsRecord& r) {
             r.slots[0].code[1] = INFINITY;
             r.slots[1].carrier[1] = NAN;
             r.slots[2].doppler[0] = -INFINITY;
         },
         {3}},
        // Values beyond the layout's counts are not in the file. NaN would compare unequal to itself.
        {{3, 7},
         [](ObsRecord& r) {
             r.slots[0].code[2] = INFINITY;
             r.slots[0].carrier[3] = -INFINITY;
             r.slots[1].doppler[1] = INFINITY;
         },
         {0, 1}},
        {{3, 3, 7}, [](ObsRecord& r) { r.slots[0].carrier[0] = NAN; }, {1, 2}},
        {many, intact, most},
    };
    for (const Case& c : cases) {
        ObsRecord record = support::sample_epoch(header, 150, c.satellites);
        c.damage(record);
        // Collected before the drop, which shifts the slots that the positions in kept refer to.
        std::vector<ObsSlot> expected;
        for (const std::size_t index : c.kept) expected.push_back(record.slots[index]);
        record.drop_unreadable_slots();
        EXPECT_EQ(record.slots, expected) << testing::PrintToString(c.satellites);
    }
}

TEST_F(RecordsTest, TheEditorKeepsWhatFitsOfALargeEpochAndStepsOverTheRest) {
    const std::string large = bytes_of(support::sample_epoch(header, 150, std::vector<int>(15, 3)));
    // The N shows that the reader stands behind all 15 slots although it kept 12. They all carry
    // satellite 3, so reading does not remove repeats.
    EXPECT_EQ(read(large + bytes_of(NavRecord()), ObsRawFile::Dialect::kEditor), "ON");
    EXPECT_EQ(epoch.num_sats(), 12);
    EXPECT_EQ(raw.surplus_satellites(), 3);
}

TEST_F(RecordsTest, ReadingFindsTheNextIntactRecordAtAnyByte) {
    EventRecord mark;
    mark.event_num = 7;
    // The stray letters end in OR, the tag of an epoch, directly before the event. The search must
    // not skip ahead on a false tag, or it would miss the event.
    EXPECT_EQ(
        read(epoch_at(150).substr(0, 9) + "xNRxxERxxOR" + bytes_of(mark) + "?" + bytes_of(NavRecord()) + epoch_at(151)),
        "!E!NO");
    EXPECT_EQ(event, mark);
}

TEST_F(RecordsTest, EveryEventThatIsWrittenCanBeRead) {
    EventRecord written;
    written.event_type = EVENT_COMMENT;
    // The comment adds one byte per character to the 15 of an empty event, up to 254: 15 + 254 =
    // 269, which 1000 characters also give.
    for (const auto& [characters, length] : {std::pair(0U, 15U), {254U, 269U}, {1000U, 269U}}) {
        written.comment.assign(characters, 'c');
        EXPECT_EQ(bytes_of(written).size(), length);
        ASSERT_EQ(read(bytes_of(written)), "E");
        EXPECT_EQ(event.comment, written.comment.substr(0, 254));
    }

    written.comment = "note";
    written.point_number = "AB";
    written.hen = {1.5F, 0, 0};
    written.event_type = EVENT_NEW_POINT_OLD;
    EXPECT_EQ(bytes_of(written).size(), 66U + 5);
    for (const EventType type : {EVENT_NEW_POINT_OLD, EVENT_NEW_POINT}) {
        written.event_type = type;
        ASSERT_EQ(read(bytes_of(written)), "E");
        // The old form is converted on reading, so its 66 bytes before the comment count as 78
        // afterwards.
        EXPECT_EQ(event.event_type, EVENT_NEW_POINT);
        EXPECT_EQ(event.length(), 78 + 5);
        EXPECT_EQ(event.point_number.view(), "AB_______");
        EXPECT_EQ(event.hen, written.hen);
    }
    ASSERT_EQ(read(bytes_of(written), ObsRawFile::Dialect::kEditor), "E");
    EXPECT_EQ(event.point_number.view(), "AB______________");

    written.event_type = static_cast<EventType>(7);
    EXPECT_FALSE(written.write(stdout));
}

}  // namespace
}  // namespace obs
