// Whatever stops a save or a split, and at whichever byte, every final name holds a complete file, old or new.
#include <sys/prctl.h>

#include <csignal>
#include <filesystem>
#include <map>

#include <gmock/gmock.h>

#include "editor/fixtures/sample_file.h"
#include "editor/model/split_worker.h"
#include "support/scratch_folder.h"

namespace editor {
namespace {

/// The contents of files, by their names.
using Files = std::map<std::string, std::string>;

// A way of writing files that the tests run on an edited document; run returns whether it
// succeeded.
struct Command {
    const char* name;
    bool (*run)(CTolvernDoc&);
    /// An output that is written first and is the smaller, so that it is complete when a later one fails.
    const char* first_output = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, and PrintToStringParamName makes the test's
// name from it, so names must consist of letters, digits and underscores.
void PrintTo(const Command& command, std::ostream* out) {
    *out << command.name;
}

// Pieces of 50 s cut the recording from 0 to 99 into outa.obs and outb.obs. The edited document
// lacks its first 20 epochs, which makes outa.obs the smaller.
bool split(CTolvernDoc& document) {
    const SplitSources sources(document);
    const SplitPlan plan(sources, {"out", sources.earliest_start(), sources.latest_end(), 50});
    return SplitMergeThread(plan, [](const SplitStatus&) { return true; }).state == SplitStatus::State::kDone;
}

const Command kCommands[] = {
    {"SaveInPlace", [](CTolvernDoc& document) { return document.GetObsFile()->Save(); }},
    {"SaveAsNewFile", [](CTolvernDoc& document) { return document.GetObsFile()->Save("new.obs"); }},
    {"SaveOverOtherFile", [](CTolvernDoc& document) { return document.GetObsFile()->Save("outb.obs"); }},
    {"Split", split, "outa.obs"},
};

class WriteFaults : public testing::TestWithParam<Command> {
protected:
    /// Learns what the command writes when nothing goes wrong.
    void SetUp() override {
        support::SampleFile(0, 99).fill().position(99).event(obs::EVENT_COMMENT, 99, "last").write("day.obs");
        folder.write("day.obs%", "an older backup");
        folder.write("outb.obs", "an older file");
        before = files();
        CTolvernDoc document = edited_document();
        ASSERT_TRUE(GetParam().run(document));
        after = files();
    }

    /// In the header, on either side of a stream buffer's end, all through the records, and at the very last byte.
    std::vector<std::int64_t> offsets() const {
        constexpr std::int64_t kStep = 997;
        std::int64_t size = 0;
        for (const auto& [name, content] : after) {
            const bool is_output = name.ends_with(".obs") && (!before.contains(name) || before.at(name) != content);
            if (is_output) size = std::max(size, std::ssize(content));
        }
        // Each offset has to stay below the size of the largest output, or the command would
        // succeed where the tests expect it to fail. The highest such limit is size - 1, at which
        // just the last byte is missing.
        std::vector<std::int64_t> all = {1, obs::kHeaderSize - 1, obs::kHeaderSize, 4095, 4096, 4097, size - 1};
        for (std::int64_t offset = 0; offset < size; offset += kStep) all.push_back(offset);
        return all;
    }

    Files expected_when_stopped_at(std::int64_t offset) const {
        Files expected = before;
        const char* first = GetParam().first_output;
        // A limit equal to the size still lets the first output be completed, hence the <=.
        if (first != nullptr && std::ssize(after.at(first)) <= offset) expected[first] = after.at(first);
        return expected;
    }

    // The rows {0, 60} are 20 epochs of three satellites. Nothing is saved here, so the document
    // counts as modified. It throws because the ASSERT macros need a function that returns void.
    static CTolvernDoc edited_document() {
        CTolvernDoc document;
        if (!document.AddObsFile("day.obs")) throw std::runtime_error("cannot open day.obs");
        document.GetObsFile()->SetEpochsDeleted({0, 60}, true);
        return document;
    }

    void start_afresh() const {
        for (const std::string& name : folder.names()) std::filesystem::remove(name);
        for (const auto& [name, content] : before) folder.write(name, content);
    }

    Files files() const {
        Files found;
        for (const std::string& name : folder.names()) found[name] = support::read_file(name);
        return found;
    }

    // A killed process cannot remove its unfinished output, whose name ends in an underscore, so
    // such leftovers are left out of the comparison.
    Files files_under_final_names() const {
        Files found = files();
        std::erase_if(found, [](const auto& file) { return file.first.ends_with('_'); });
        return found;
    }

    support::ScratchFolder folder;
    Files before;
    Files after;
};

TEST_P(WriteFaults, AFailedWriteIsReportedAndCostsNeitherAFileNorAnEdit) {
    for (const std::int64_t offset : offsets()) {
        SCOPED_TRACE(offset);
        start_afresh();
        CTolvernDoc document = edited_document();
        // The end of the lambda lifts the limit, so that the checks and the second run are free of
        // it.
        const bool done = [&] {
            const support::FileSizeLimit full_disk(offset);
            return GetParam().run(document);
        }();
        ASSERT_FALSE(done);
        ASSERT_TRUE(document.GetObsFile()->IsModified());
        ASSERT_EQ(files(), expected_when_stopped_at(offset));

        // The same document is used again, which shows that its edits outlived the failure.
        ASSERT_TRUE(GetParam().run(document));
        ASSERT_EQ(files(), after);
    }
}

TEST_P(WriteFaults, AKilledProcessLeavesOnlyCompleteFilesAndTheNextRunWorks) {
    const auto die_at = [](std::int64_t offset) {
        CTolvernDoc document = edited_document();
        const support::FileSizeLimit limit(offset);
        ::prctl(PR_SET_DUMPABLE, 0);
        // By default SIGXFSZ ends the process. The test above relies on writes that merely fail
        // under the limit, so here the default is restored after the limit is set up. Being not
        // dumpable spares a core file for each offset.
        std::signal(SIGXFSZ, SIG_DFL);
        GetParam().run(document);
    };
    for (const std::int64_t offset : offsets()) {
        SCOPED_TRACE(offset);
        start_afresh();
        // The statement runs in a child process, so the parent survives its death, but the files
        // that the child wrote remain.
        ASSERT_EXIT(die_at(offset), testing::KilledBySignal(SIGXFSZ), "");
        ASSERT_EQ(files_under_final_names(), expected_when_stopped_at(offset));

        CTolvernDoc document = edited_document();
        ASSERT_TRUE(GetParam().run(document));
        ASSERT_EQ(files_under_final_names(), after);
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, WriteFaults, testing::ValuesIn(kCommands), testing::PrintToStringParamName());

}  // namespace
}  // namespace editor
