/*
 * Tests how open recordings are checked, merged, split into pieces and thinned. SplitSources
 * gathers the document's files, SplitPlan turns them and a request into named pieces, and
 * SplitMergeThread writes these, calling back with its status; the tests then parse the output.
 * SplitWorker does the work beside the calling thread. Files have to be added before the plan is
 * made.
 */
#include <gmock/gmock.h>

#include "editor/fixtures/sample_file.h"
#include "editor/model/file_names.h"
#include "editor/model/split_worker.h"
#include "support/scratch_folder.h"

namespace editor {
namespace {

using support::read_obs;
using support::SampleFile;
using testing::ElementsAre;
using State = SplitStatus::State;

class SplitMergeTest : public testing::Test {
protected:
    // The name comes from the number of open files, so after CloseObsFile the next sample takes
    // over the name of the closed one.
    void add(const SampleFile& sample) {
        ASSERT_TRUE(document.AddObsFile(sample.write("in" + std::to_string(document.Files().size()) + ".obs")));
    }

    // A piece_interval of 0 asks for a single output and a delta of 0 for no thinning.
    SplitPlan plan(const std::string& name, double piece_interval = 0, double delta = 0) const {
        const SplitSources sources(document);
        return {sources, {name, sources.earliest_start(), sources.latest_end(), piece_interval, delta}};
    }

    static SplitStatus run(const SplitPlan& plan) {
        return SplitMergeThread(plan, [](const SplitStatus&) { return true; });
    }

    support::ScratchFolder folder;
    CTolvernDoc document;
};

// Index 25 is z and 26 is aa. A letter A that ends the given name is replaced, not extended, and a
// dot in a folder's name does not count as an extension, so .obs is added.
TEST(FileNames, PiecesAreLetteredBeforeTheExtension) {
    EXPECT_EQ(piece_name("rove.obs", 1), "roveb.obs");
    EXPECT_EQ(piece_name("roveA.dat", 25), "rovez.dat");
    EXPECT_EQ(piece_name("data.old/rove", 26), "data.old/roveaa.obs");
    EXPECT_EQ(piece_name("rove", 27), "roveab.obs");
    EXPECT_EQ(piece_name(".obs", kMaxPieces - 1), "zzz.obs");
    EXPECT_EQ(shortened_path("/survey/campaign-2026/northern-network/second-week/monday/rovea.obs"),
              "/survey/campaign-2026/northern-network/.../rovea.obs");
}

TEST_F(SplitMergeTest, FilesThatDoNotFitTogetherAreFoundOut) {
    // A second file that starts at 200, exactly where the first ends, fits; one that starts at 199
    // overlaps.
    const std::pair<void (*)(obs::OBSERVATION_HEADER&), SourceCheck> cases[] = {
        {[](auto& h) { h.code_types[3] = obs::OBS_GEO; }, SourceCheck::kFit},
        {[](auto& h) { h.gps_week = 1001; }, SourceCheck::kDifferentWeeks},
        {[](auto& h) { h.carrier_types[1] = obs::OBS_L2_SQUARED; }, SourceCheck::kDifferentObservables},
        {[](auto& h) { h.num_doppler = 0; }, SourceCheck::kDifferentObservables},
        {[](auto& h) { h.start = 199; }, SourceCheck::kOverlap},
    };
    add(SampleFile(100, 200));
    for (const auto& [change, expected] : cases) {
        SampleFile second(200, 300);
        change(second.header);
        add(second);
        EXPECT_EQ(SplitSources(document).check(), expected);
        document.CloseObsFile();
    }
}

TEST_F(SplitMergeTest, MergesInTimeOrderIntoAFileThatCanBeReadWhole) {
    SampleFile late(130, 160, 30);
    late.header.num_channels = 14;
    add(late.event(obs::EVENT_NEW_POINT, 125).epoch(130).epoch(160, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    SampleFile early(100, 130, 10);
    early.header.id_code.fill("Whatever");
    early.header.point_code = "EARLY";
    add(early.event(obs::EVENT_NEW_POINT, 50).fill());
    document.GetObsFile()->SetEpochsDeleted({3, 4}, true);

    // The early file was added last, yet it leads and gives the point code, and its unsaved
    // deletion takes out the epoch of 110. Both files hold an epoch of 130, of which one is
    // written. The event of 125 comes after it because the files are joined one behind the other,
    // not sorted record by record.
    ASSERT_EQ(run(plan("all")).state, State::kDone);
    const support::ObsContent merged = read_obs("all.obs");
    EXPECT_EQ(merged.order, "EOOOEO");
    EXPECT_THAT(merged.times(), ElementsAre(100, 120, 130, 160));
    EXPECT_EQ(merged.epochs.back().num_sats(), 14);
    EXPECT_EQ(merged.header.point_code.view(), "EARLY");
    EXPECT_EQ(merged.header.interval, 10);
}

TEST_F(SplitMergeTest, EveryRecordGoesIntoExactlyOnePiece) {
    for (const float interval : {0.1F, 1.0F}) {
        SampleFile sample(100, 104, interval);
        // Pieces of 2 s begin at 100, 102 and 104, so 101.95 belongs to the first and 102 to the
        // second. The event of 7 lies before the span and goes into the first piece; the position
        // with time 0 follows the epoch of 104 into the last.
        add(sample.event(obs::EVENT_NEW_POINT, 7).position(101.95).position(102).fill().position(0));
        ASSERT_EQ(run(plan("rovea.obs", 2)).state, State::kDone);

        const std::string epochs(interval < 1 ? 20 : 2, 'O');
        EXPECT_EQ(read_obs("rovea.obs").order, "EN" + epochs);
        EXPECT_EQ(read_obs("roveb.obs").order, "N" + epochs);
        EXPECT_EQ(read_obs("rovec.obs").order, "ON");
        EXPECT_EQ(read_obs("roveb.obs").header.start, read_obs("roveb.obs").epochs.front().time);
        document.CloseObsFile();
    }
}

// Each piece is headed by its own first and last epoch, not by the span that was asked for: that would date a piece
// of New Year's Day in the old year, and a decimated one by a last epoch that it does not hold.
TEST_F(SplitMergeTest, EachPieceIsHeadedByTheEpochsThatItHolds) {
    constexpr double kWeek = 604800;
    constexpr double kNewYear = 6 * 86400;  // of week 1042, a Saturday
    struct Case {
        const char* name;
        double first, last;  // epochs of the recording, seconds of week 1042
        double from;         // the span asked for begins here, and ends 1800 s after the last epoch
        double piece_interval, delta;
    };
    // In the decimated case the recording runs from 1770 s before New Year to 570 s after it, but
    // on the grid of 120 s the epochs kept run from 1680 s before to 480 s after, and the header
    // has to show these.
    const Case cases[] = {
        {"hours across New Year", kNewYear - 480, kNewYear + 4200, kNewYear - 3600, 3600, 0},
        {"hours across the end of the week", kWeek - 480, kWeek + 4200, kWeek - 3600, 3600, 0},
        {"decimated across New Year", kNewYear - 1770, kNewYear + 570, kNewYear - 1800, 0, 120},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        SampleFile sample(row.first, row.last, 30);
        sample.header.gps_week = 1042;
        add(sample.fill());
        const SplitSources sources(document);
        const SplitPlan pieces(sources, {"piece.obs", 1042 * kWeek + row.from, 1042 * kWeek + row.last + 1800,
                                         row.piece_interval, row.delta});
        ASSERT_EQ(run(pieces).state, State::kDone);
        for (const Piece& piece : pieces.pieces) {
            const support::ObsContent content = read_obs(piece.name);
            ASSERT_FALSE(content.epochs.empty()) << piece.name;
            EXPECT_EQ(content.header.start, content.epochs.front().time) << piece.name;
            EXPECT_EQ(content.header.end, content.epochs.back().time) << piece.name;
        }
        document.CloseObsFile();
    }
}

TEST_F(SplitMergeTest, DecimationKeepsWhatLiesCloseToTheGridOnEitherSide) {
    // Being 0.001 or 0.005 s off the grid of 30 s is accepted, 0.02 s on either side is not. Kept
    // times are not rounded onto the grid.
    add(SampleFile(0, 120).epoch(0).epoch(15).epoch(29.999).epoch(60.005).epoch(90.02).epoch(119.98));
    ASSERT_EQ(run(plan("thin.obs", 0, 30)).state, State::kDone);
    EXPECT_THAT(read_obs("thin.obs").times(), ElementsAre(0, 29.999, 60.005));
    EXPECT_EQ(read_obs("thin.obs").header.interval, 30);
}

TEST_F(SplitMergeTest, DecimationThinsPositionsAndEventsButKeepsEveryChangeOfPoint) {
    SampleFile sample(0, 40, 10);
    // At 20 s the position and the manual event of 10 go with their epoch. The new-point events of
    // 11 and 30 stay, though neither lies on the grid.
    sample.epoch(0).position(0).epoch(10).position(10).event(obs::EVENT_MANUAL, 10).event(obs::EVENT_NEW_POINT, 11);
    add(sample.epoch(20).event(obs::EVENT_NEW_POINT_OLD, 30).epoch(30).epoch(40));
    ASSERT_EQ(run(plan("thin.obs", 0, 20)).state, State::kDone);
    const support::ObsContent thin = read_obs("thin.obs");
    ASSERT_EQ(thin.order, "ONEOEO");
    EXPECT_EQ(thin.events[0].ref_time, 11);
}

TEST_F(SplitMergeTest, ACancelOrAFailureKeepsFinishedPiecesAndHarmsNothing) {
    add(SampleFile(0, 1999).fill());
    folder.write("outb.obs", "an older file");

    // The cancel comes while the second of two pieces is being written: outa.obs is finished and
    // stays, and the unfinished piece must not replace the older outb.obs.
    const SplitStatus cancelled = SplitMergeThread(plan("out", 1000), [](const SplitStatus& status) {
        return status.text != "Splitting to File: (2 of 2)\noutb.obs " || status.percent < 60;
    });
    EXPECT_EQ(cancelled.state, State::kCancelled);
    EXPECT_EQ(read_obs("outa.obs").epochs.size(), 1000);

    EXPECT_EQ(run(plan("nowhere/out")).text, "Could not open 'nowhere/out.obs' for writing!");
    const support::FileSizeLimit full_disk(100000);
    EXPECT_EQ(run(plan("outb.obs")).text, "Could not save 'outb.obs'!");

    EXPECT_EQ(support::read_file("outb.obs"), "an older file");
    EXPECT_THAT(folder.names(), ElementsAre("in0.obs", "outa.obs", "outb.obs"));
}

TEST_F(SplitMergeTest, TheFileCanBeShownWhileTheWorkerCopiesIt) {
    add(SampleFile(0, 4999).fill());
    const SplitWorker worker(plan("out", 1000));
    // Epoch n has time n, so a record can be checked by its number. Steps of 997, which shares no
    // factor with 5000, jump about the file while the worker reads it too.
    for (RecordNumber record = 0; worker.status().state == State::kRunning; record = (record + 997) % 5000) {
        ASSERT_EQ(std::get<Epoch>(document.GetObsFile()->ReadRecord(record)).record.time, record);
        std::this_thread::yield();
    }
    EXPECT_EQ(worker.status().state, State::kDone);
    EXPECT_EQ(read_obs("oute.obs").epochs.size(), 1000);
}

}  // namespace
}  // namespace editor
