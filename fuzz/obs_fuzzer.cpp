// A damaged ".obs" file through the RINEX writer, and through the editor's open, save and split.

#include "editor/model/split_worker.h"
#include "harness.h"
#include "support/fake_host.h"
#include "support/obs_content.h"

namespace fuzz {
namespace {

// Splits the span from the earliest start to the latest end, passing half its length to the plan,
// and then reads back every piece that the plan names.
void check_split(const editor::CTolvernDoc& document) {
    const editor::SplitSources sources(document);
    const double start = sources.earliest_start();
    const double end = sources.latest_end();
    // The comparison is negated as a whole so that a NaN in either time also returns here, because
    // comparisons with NaN are false.
    if (!(end > start && end - start < obs::kMaxEnd) || !document.GetObsFile()->Header().validate()) return;

    const editor::SplitPlan plan(sources, {"piece.obs", start, end, (end - start) / 2, 0});
    const editor::SplitStatus status = editor::SplitMergeThread(plan, [](const editor::SplitStatus&) { return true; });
    require(status.state == editor::SplitStatus::State::kDone, status.text);
    for (const editor::Piece& piece : plan.pieces) support::read_obs(piece.name);
}

}  // namespace

void run(std::string_view input, const support::ScratchFolder& folder) {
    folder.write("in.obs", input);
    support::FakeHost().run("in.obs", DT_OBS_TO_RINEX);

    editor::CTolvernDoc document;
    if (document.AddObsFile("in.obs")) {
        editor::CObsFile& file = *document.GetObsFile();
        // This has to be a copy: it is compared with the file's index after the save.
        const editor::RecordIndex before = file.Index();
        for (editor::RecordNumber record = 0; record < before.records(); ++record) {
            // Alternative 0 of the returned variant counts as a failed read.
            require(file.ReadRecord(record).index() != 0, "an indexed record cannot be read");
        }
        check_split(document);

        require(file.Save(), "the save failed");
        require(file.Index().m_recordKinds == before.m_recordKinds && file.Index().rows() == before.rows(),
                "the save lost records");
        require(support::read_file("in.obs%") == input, "the backup is not the old file");
    }
    // Stands outside the condition, so leftovers are also caught when the editor could not open
    // the file.
    for (const std::string& name : folder.names()) {
        require(!name.ends_with(".TMP") && !name.ends_with('_'), name + " was left behind");
    }
}

}  // namespace fuzz
