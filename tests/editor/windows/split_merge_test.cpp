/*
 * Works the split, merge and decimate dialog as a user would and then checks the files left in the
 * scratch folder. A test queues its reactions to the coming dialogs first and issues the menu
 * command last, because that call blocks until the dialogs are closed. Reactions are used up in
 * queue order, and one that opens a further dialog queues the reaction to it before the click.
 */
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include "editor/windows/user.h"

namespace editor {
namespace {

using support::read_obs;
using support::SampleFile;
using testing::ElementsAre;

constexpr const char* kTitle = "Split/Merge/Decimate";

class SplitMergeWindows : public User {
protected:
    static CSpreadSheet& fields(QDialog& dialog, const QString& title) {
        for (CSpreadSheet* grid : dialog.findChildren<CSpreadSheet*>()) {
            if (grid->accessibleName() == title) return *grid;
        }
        throw std::runtime_error("no fields " + title.toStdString());
    }

    static void enter(QDialog& dialog, const QString& title, int col, const QString& keys) {
        // begin_typing leaves the cell's editor open, so the edit is committed here, before the
        // next field or button is used.
        begin_typing(fields(dialog, title), 1, col, keys);
        fields(dialog, title).CommitEdit();
    }

    static void enter_name(QDialog& dialog, const QString& name) {
        // The search stops at direct children, so a line edit nested deeper in the dialog, such as
        // a cell editor, cannot be taken for the file name.
        dialog.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)->setText(name);
    }

    static void press(QDialog& dialog, QDialogButtonBox::StandardButton button) {
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
    }

    /// Fills the dialog in, presses OK and lets the worker finish.
    void run(const std::function<void(QDialog&)>& fill_in) {
        expect_dialog(kTitle, [&](QDialog& dialog) {
            fill_in(dialog);
            // Queued before OK is pressed, but after fill_in has used up what it queued itself.
            // The empty action leaves the progress dialog to close when the worker is done.
            expect_dialog("Tolvern", [](QDialog&) {});
            press(dialog, QDialogButtonBox::Ok);
        });
        command("Split/Merge/Decimate...");
    }
};

TEST_F(SplitMergeWindows, SplitsIntoLetteredPieces) {
    start({SampleFile(0, 7200, 600).fill().write("day.obs")});
    run([](QDialog& dialog) {
        enter_name(dialog, "rovea.obs");
        enter(dialog, "Interval", 1, "003000");
        // The interval 003000 is 1800 s, so epochs 0 to 7200 fall into pieces starting at 0, 1800,
        // 3600, 5400 and 7200: five, lettered a to e. An epoch on a boundary opens the later
        // piece. The model counts from 0, so this is row 1, column 2.
        EXPECT_EQ(fields(dialog, "Interval").model()->index(0, 1).data().toInt(), 5);
    });
    EXPECT_THAT(read_obs("roveb.obs").times(), ElementsAre(1800, 2400, 3000));
    EXPECT_THAT(read_obs("rovee.obs").times(), ElementsAre(7200));
}

TEST_F(SplitMergeWindows, MergesAndDecimatesTheChosenSpan) {
    start({SampleFile(61, 150).fill().write("late.obs"), SampleFile(0, 60).fill().write("early.obs")});
    run([this](QDialog& dialog) {
        expect_file_dialog("Save Obs-File", "thin");
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly), Qt::LeftButton);
        enter(dialog, "Start Date:", 2, "000010");
        enter(dialog, "End Date:", 2, "000200");
        // Left uncommitted on purpose of the check: OK must still take the 30 from the open
        // editor.
        begin_typing(fields(dialog, "Delta"), 1, 1, "30");
    });
    // The span is 10 s to 120 s in steps of 30, and the next step, 130, lies past its end. 10 and
    // 40 come from the early file, 70 and 100 from the late one, although that was opened first.
    EXPECT_THAT(read_obs("thin.obs").times(), ElementsAre(10, 40, 70, 100));
}

TEST_F(SplitMergeWindows, RefusesFilesThatDoNotFitTogether) {
    // The files share the seconds 59 and 60. No reaction to the split dialog itself is queued, so
    // the test would also fail if that dialog opened.
    start({SampleFile(0, 60).write("a.obs"), SampleFile(59, 90).write("b.obs")});
    expect_message("Overlapping Times detected!");
    command("Split/Merge/Decimate...");
    type(20, 2, "1001");
    expect_message("Not all ObsFiles from same GPS-week!");
    command("Split/Merge/Decimate...");
}

TEST_F(SplitMergeWindows, TheDialogStaysUntilItsEntriesMakeSense) {
    start({SampleFile(60, 120).fill().write("day.obs")});
    folder.write("other.obs", "precious");
    expect_dialog(kTitle, [this](QDialog& dialog) {
        const auto refused = [&](const QString& message, QMessageBox::StandardButton answer = QMessageBox::Ok) {
            expect_message(message, answer);
            press(dialog, QDialogButtonBox::Ok);
            EXPECT_TRUE(dialog.isVisible());
        };
        refused("Please specify a filename!");
        // The open file is day.obs, so the comparison has to ignore case and supply the extension.
        enter_name(dialog, "DAY");
        refused("one of the open files");
        enter_name(dialog, "other");
        refused("already exists", QMessageBox::No);
        enter(dialog, "Delta", 1, "0");
        refused("Delta must be");
        // Queued before the entry, since committing the end time of 30 s, ahead of the file's
        // first epoch at 60 s, already brings up this message. The OK after it gets a different
        // one.
        expect_message("EndTime < earliest StartTime");
        enter(dialog, "End Date:", 2, "000030");
        settle();
        refused("EndTime < StartTime!");
        press(dialog, QDialogButtonBox::Cancel);
    });
    command("Split/Merge/Decimate...");
    EXPECT_EQ(support::read_file("other.obs"), "precious");
}

TEST_F(SplitMergeWindows, AnOutputThatCannotBeCreatedIsReported) {
    start({SampleFile(0, 60).fill().write("day.obs")});
    expect_dialog(kTitle, [](QDialog& dialog) {
        enter_name(dialog, "nowhere/out");
        press(dialog, QDialogButtonBox::Ok);
    });
    expect_dialog("Tolvern", [](QDialog&) {});
    // The extension is added to the typed name, and the failure shows up after the progress
    // dialog, hence this place in the queue.
    expect_message("Could not open 'nowhere/out.obs' for writing!");
    command("Split/Merge/Decimate...");
}

TEST_F(SplitMergeWindows, CancelStopsTheWorkerAndLeavesOnlyWholeFiles) {
    constexpr int kPieces = 4000;
    start({SampleFile(0, kPieces - 1).fill().write("day.obs")});
    expect_dialog(kTitle, [](QDialog& dialog) {
        enter_name(dialog, "out");
        enter(dialog, "Interval", 1, "000001");
        press(dialog, QDialogButtonBox::Ok);
    });
    expect_dialog("Tolvern", [](QDialog& progress) { press(progress, QDialogButtonBox::Cancel); });
    command("Split/Merge/Decimate...");

    const std::vector<std::string> names = folder.names();
    // The folder also holds day.obs, so a run that was not stopped would leave 4001 files.
    EXPECT_LT(names.size(), kPieces);
    for (const std::string& name : names) {
        EXPECT_THAT(name, testing::EndsWith(".obs"));
        EXPECT_FALSE(read_obs(name).epochs.empty());
    }
}

}  // namespace
}  // namespace editor
