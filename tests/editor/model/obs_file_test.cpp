/*
 * Tests CObsFile on real files: opening and indexing, reading records through the index, editing,
 * deleting and saving. A test composes a recording with SampleFile, and the fixture writes it as
 * day.obs and opens it. Edits and deletions stay pending until Save writes them, after which the
 * tests look at the bytes, the parsed content or the rebuilt index. Relative paths lead into the
 * scratch folder.
 */
#include "editor/model/obs_file.h"

#include <filesystem>
#include <numeric>

#include <gmock/gmock.h>

#include "editor/fixtures/sample_file.h"
#include "editor/model/document.h"
#include "support/scratch_folder.h"

namespace editor {
namespace {

using support::read_file;
using support::read_obs;
using support::SampleFile;
using support::satellites_of;
using testing::ElementsAre;
using testing::IsEmpty;

/// Bytes of an epoch of three satellites.
constexpr int kEpochSize = 18 + 3 * 42;

class ObsFileTest : public testing::Test {
protected:
    void open(const SampleFile& sample) {
        sample.write(file.Path());
        ASSERT_TRUE(file.Open());
    }

    // A row stands for one satellite, so the three rows of a usual epoch lead to the same record.
    // std::get throws if that record could not be read as an epoch.
    Epoch epoch_at(std::size_t row) { return std::get<Epoch>(file.ReadRecord(file.Index().m_satObsRecords[row])); }

    EditResult edit_header(const std::function<void(obs::OBSERVATION_HEADER&)>& change) {
        obs::OBSERVATION_HEADER header = file.Header();
        change(header);
        return file.EditHeader(header);
    }

    // Declared before the file, so that it is created first and destroyed last.
    support::ScratchFolder folder;
    CObsFile file{"day.obs"};
};

std::vector<int> first_satellites(int count) {
    std::vector<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

// Record numbers count all kinds together, so the three satellites of the first epoch fill three
// rows with a 1. The old kind of new-point event is filed under EVENT_NEW_POINT.
TEST_F(ObsFileTest, IndexesInterleavedRecordsUnderAHeaderThatIsNotValid) {
    SampleFile sample(100, 101);
    sample.header.id_code.fill("Whatever");
    open(sample.event(obs::EVENT_NEW_POINT_OLD, 99)
             .epoch(100)
             .position(100)
             .event(obs::EVENT_MANUAL, 100)
             .epoch(101, {9}));

    const RecordIndex& index = file.Index();
    EXPECT_THAT(index.m_satObsRecords, ElementsAre(1, 1, 1, 4));
    EXPECT_THAT(index.m_navRecords, ElementsAre(2));
    EXPECT_THAT(index.m_eventRecords[obs::EVENT_NEW_POINT], ElementsAre(0));
    EXPECT_THAT(index.m_eventRecords[obs::EVENT_MANUAL], ElementsAre(3));
    EXPECT_THAT(index.m_errors, IsEmpty());
    EXPECT_EQ(epoch_at(3).record.time, 101);
    EXPECT_EQ(epoch_at(0).record.time, 100) << "going back is no error when reading by the index";
}

// A ReadFailure holds the number of good records ahead of the stretch and the offset where it
// begins: the stray bytes follow one epoch, at 432 + 144 = 576. The epoch of 101.5 counts as
// damaged itself, and the record cut off by the end of the file adds no entry.
TEST_F(ObsFileTest, ListsEachDamagedStretchOnceAndFindsTheRecordsBehindIt) {
    const std::string unknown_event("ER\x10\0\x07\0\0\0\0\0\0\0\0\0\0\0", 16);
    const std::string cut_short("OR\x90\0\0\0\0", 7);
    open(SampleFile(100, 103)
             .epoch(100)
             .bytes("ORxNR?ER!")
             .epoch(101)
             .epoch(101.5)
             .epoch(102)
             .bytes(unknown_event)
             .epoch(103)
             .bytes(cut_short));

    EXPECT_THAT(file.Index().m_recordTimes, ElementsAre(100, 101, 102, 103));
    EXPECT_THAT(file.Index().m_errors,
                ElementsAre(ReadFailure{1, 432 + kEpochSize}, ReadFailure{2, 432 + 2 * kEpochSize + 9},
                            ReadFailure{3, 432 + 4 * kEpochSize + 9}));
}

TEST_F(ObsFileTest, SatellitesBeyondTheCapacityAreListedAsAnErrorButSurviveASave) {
    // With room for 12 satellites, the epoch of 14 gets 12 rows and an error at its own offset.
    // Raising num_channels does not index it again; Save does, having carried the surplus
    // satellites along.
    open(SampleFile(100, 101).epoch(100, first_satellites(14)).epoch(101));
    EXPECT_EQ(file.Index().rows(), 12 + 3);
    EXPECT_THAT(file.Index().m_errors, ElementsAre(ReadFailure{0, 432}));

    ASSERT_EQ(edit_header([](auto& h) { h.num_channels = 14; }), EditResult::kDone);
    EXPECT_EQ(epoch_at(0).num_sats, 12) << "records are read as they were indexed";
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(file.Index().rows(), 14 + 3);
    EXPECT_THAT(file.Index().m_errors, IsEmpty());
}

TEST_F(ObsFileTest, SavingAnUnchangedFileChangesNoByteAndKeepsABackup) {
    open(SampleFile(100, 101)
             .event(obs::EVENT_NEW_POINT, 40, "before the first epoch")
             .epoch(100)
             .position(0)
             .event(obs::EVENT_NEW_POINT_OLD, 100.5)
             .epoch(101)
             .event(obs::EVENT_COMMENT, 500, "behind the last"));
    const std::string before = read_file("day.obs");
    const auto owner_only = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    std::filesystem::permissions("day.obs", owner_only);
    // A save must not take day.obs_ for its own unfinished output, whereas day.obs% is the
    // backup's name and is replaced.
    folder.write("day.obs_", "somebody's file");
    folder.write("day.obs%", "an older backup");

    ASSERT_TRUE(file.Save("./DAY.OBS")) << "its own path, spelt otherwise";
    EXPECT_EQ(read_file("day.obs"), before);
    EXPECT_EQ(read_file("day.obs%"), before);
    EXPECT_EQ(std::filesystem::status("day.obs").permissions(), owner_only);
    EXPECT_THAT(folder.names(), ElementsAre("day.obs", "day.obs%", "day.obs_"));
}

TEST_F(ObsFileTest, EditsAndDeletionsAreWrittenAlikeUnderAnotherNameAndInPlace) {
    open(SampleFile(100, 103).fill().position(102).position(103));
    Epoch edited = epoch_at(0);
    edited.record.slots[2].satellite = 41;
    ASSERT_EQ(file.EditEpoch(0, edited), EditResult::kDone);
    // Each epoch has three rows and ranges are half open: {1, 2} is row 1 alone, and {3, 6}
    // empties the epoch of 101, which then disappears. SetEpochsDeleted widens row 7 to the whole
    // epoch of 102.
    file.SetSatObsDeleted({1, 2}, true);
    file.SetSatObsDeleted({3, 6}, true);
    file.SetEpochsDeleted({7, 8}, true);
    edited = epoch_at(9);
    edited.num_sats = 1;
    ASSERT_EQ(file.EditEpoch(9, edited), EditResult::kDone);
    file.SetRecordDeleted(4, true);

    ASSERT_TRUE(file.Save("copy.obs"));
    EXPECT_FALSE(file.IsModified());
    const support::ObsContent copy = read_obs("copy.obs");
    ASSERT_EQ(copy.order, "OON");
    EXPECT_THAT(satellites_of(copy.epochs[0]), ElementsAre(3, 41));
    EXPECT_THAT(satellites_of(copy.epochs[1]), ElementsAre(3));
    EXPECT_EQ(copy.positions[0].ref_time, 103);

    // Saving a copy cleared the modified mark but left the edits pending for day.obs. This save
    // applies them and numbers the rows anew.
    ASSERT_TRUE(file.Save());
    EXPECT_EQ(read_file("day.obs"), read_file("copy.obs"));
    EXPECT_EQ(file.Index().records(), 3);
    EXPECT_FALSE(file.IsSatObsDeleted(1));
}

TEST_F(ObsFileTest, TrimsOnlyAtALimitThatWasTyped) {
    open(SampleFile(100, 102).epoch(100).position(0).epoch(101).position(101.2).position(0).epoch(102).position(900));
    // The end is not edited, so the position at 900 stays. The epoch of 101 is kept at 0.24 s
    // before the limit, while the position of 101.2 goes. Positions with time 0 share the fate of
    // the epoch ahead of them.
    ASSERT_EQ(edit_header([](auto& h) { h.start = 101.24; }), EditResult::kDone);
    EXPECT_EQ(epoch_at(0).record.time, 100) << "not before saving";

    ASSERT_TRUE(file.Save());
    const support::ObsContent saved = read_obs("day.obs");
    EXPECT_EQ(saved.order, "ONON");
    EXPECT_THAT(saved.times(), ElementsAre(101, 102));
    EXPECT_EQ(saved.positions[0].ref_time, 0);
}

TEST_F(ObsFileTest, RefusesEditsThatCouldNotBeReadBack) {
    SampleFile sample(100, 110);
    sample.header.num_channels = 14;
    open(sample.epoch(100).epoch(105, first_satellites(14)).epoch(110));

    const std::pair<void (*)(Epoch&), EditResult> epoch_edits[] = {
        {[](Epoch& e) { e.record.slots[0].satellite = 0; }, EditResult::kBadSatellite},
        {[](Epoch& e) { e.record.slots[0].satellite = 65; }, EditResult::kBadSatellite},
        {[](Epoch& e) { e.record.slots[1].doppler[0] = HUGE_VALF; }, EditResult::kBadValue},
        {[](Epoch& e) { e.num_sats = 15; }, EditResult::kBadNumSats},
        {[](Epoch& e) { e.num_sats = 0; }, EditResult::kBadNumSats},
        {[](Epoch& e) { e.record.time = 100.7; }, EditResult::kBadTime},
        {[](Epoch& e) { e.record.time = 109.3; }, EditResult::kBadTime},
    };
    // Row 3 is in the epoch of 105, read afresh for each change. At an interval of 1 s, 100.7 is
    // too close to 100 and 109.3 too close to 110.
    for (const auto& [change, refusal] : epoch_edits) {
        Epoch epoch = epoch_at(3);
        change(epoch);
        EXPECT_EQ(file.EditEpoch(3, epoch), refusal);
    }
    Epoch last = epoch_at(17);
    last.record.time = 110.3;
    EXPECT_EQ(file.EditEpoch(17, last), EditResult::kBadTime);

    EXPECT_EQ(edit_header([](auto& h) { h.num_code = 1; }), EditResult::kLayoutInUse);
    EXPECT_EQ(edit_header([](auto& h) { h.num_doppler = 5; }), EditResult::kBadCount);
    EXPECT_EQ(edit_header([](auto& h) { h.num_channels = 13; }), EditResult::kTooFewChannels);
    EXPECT_EQ(edit_header([](auto& h) { h.interval = 6; }), EditResult::kIntervalTooLong);
    EXPECT_FALSE(file.IsModified());
    // The epochs are 5 s apart, and an interval equal to that gap still passes.
    EXPECT_EQ(edit_header([](auto& h) { h.interval = 5; }), EditResult::kDone);
}

TEST_F(ObsFileTest, AFailedSaveLeavesTheFileAndTheEditsAsTheyWere) {
    open(SampleFile(100, 120).fill());
    const std::string before = read_file("day.obs");
    file.SetEpochsDeleted({0, 1}, true);
    {
        const support::FileSizeLimit full_disk(1000);
        EXPECT_FALSE(file.Save());
    }
    EXPECT_FALSE(file.Save("no/such/folder.obs"));
    // A folder that is not empty occupies the backup's name, so no backup can be made.
    folder.write("day.obs%/in the way", "");
    EXPECT_FALSE(file.Save());

    EXPECT_EQ(read_file("day.obs"), before);
    EXPECT_THAT(folder.names(), ElementsAre("day.obs", "day.obs%/in the way"));
    EXPECT_TRUE(file.IsModified());
    ASSERT_TRUE(file.Save("copy.obs"));
    EXPECT_EQ(read_obs("copy.obs").epochs.size(), 20);
}

TEST_F(ObsFileTest, DoesNotSaveHalfAFileWhenAnotherProgramHasCutIt) {
    open(SampleFile(100, 2100).fill());
    // Record 1000 starts at 432 + 1000 * 144 = 144432, behind the cut, though the index made at
    // opening still lists it.
    std::filesystem::resize_file("day.obs", 100000);
    EXPECT_FALSE(file.Save("copy.obs"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(file.ReadRecord(1000)));
}

TEST_F(ObsFileTest, TheDocumentKeepsItsCurrentFileWhenAnotherFailsToOpen) {
    CTolvernDoc document;
    document.OnOpenDocument(SampleFile(0, 0).write("a.obs"));
    ASSERT_TRUE(document.AddObsFile(SampleFile(0, 0).write("b.obs")));
    document.SelectObsFile(0);
    EXPECT_FALSE(document.AddObsFile(folder.write("short.obs", "Pellanor")));
    EXPECT_EQ(document.GetObsFile()->Path(), "a.obs");

    // This leaves no file current instead of moving on to b.obs.
    document.CloseObsFile();
    EXPECT_EQ(document.GetObsFile(), nullptr);
    ASSERT_EQ(document.Files().size(), 1);
    EXPECT_EQ(document.Files()[0]->Path(), "b.obs");
}

}  // namespace
}  // namespace editor
