/*
 * Tests the editor window as a user works with files: the tree of open files, the open and save
 * dialogs, closing and leaving. The fixture writes a.obs and b.obs, start opens the editor on
 * given files, and commands, keys and clicks drive it. Dialogs and messages are announced with the
 * expect functions before the action that brings them up. A star behind a name in the tree marks
 * unsaved edits, while is_edited looks at the file on disk.
 */
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QTabBar>

#include "editor/dialogs/file_dialogs.h"
#include "editor/windows/user.h"

namespace editor {
namespace {

using support::read_obs;
using support::SampleFile;
using testing::ElementsAre;

// Row of the point code in the header's grid, where column 2 takes the value. It has to follow any
// change in the order of those rows.
constexpr int kPointCodeRow = 13;

class FilesTest : public User {
protected:
    FilesTest() {
        for (const char* name : {"a.obs", "b.obs"}) SampleFile(100, 101).fill().write(name);
    }

    void modify(const QString& file) {
        select(file);
        type(kPointCodeRow, 2, "EDITED");
    }

    void expect_question(const char* name, QMessageBox::StandardButton answer) {
        expect_message("File: '" + path(name) + "' modified.\nSave Changes?", answer);
    }

    QStringList files() { return tree().filter(".obs"); }

    QStringList tree_menu() {
        QContextMenuEvent right_click(QContextMenuEvent::Mouse, {5, 5}, {5, 5});
        QApplication::sendEvent(editor().Tree().viewport(), &right_click);
        return close_menu();
    }

    static bool is_edited(const char* name) { return read_obs(name).header.point_code.view() == "EDITED"; }
};

TEST_F(FilesTest, TheTreeListsThePartsOfEachFileThatOpened) {
    SampleFile(0, 0)
        .event(obs::EVENT_NEW_POINT, 0)
        .event(obs::EVENT_MANUAL, 0)
        .position(0)
        .bytes("junk!")
        .write("c.obs");
    // The missing file gets no entry, and C.OBS opens the existing c.obs. A file lists just the
    // parts it has: c.obs has no epochs and so no Observations.
    start({"a.obs", "missing.obs", "C.OBS"});
    EXPECT_THAT(tree(), ElementsAre("a.obs", "Header", "Observations", "c.obs", "Header", "Navigations", "Events",
                                    "Manual", "NewPoint", "Errors"));
    EXPECT_EQ(editor().windowTitle(), "Tolvern: " + path("c.obs"));

    // "Events" makes its file current but leaves the view, whose edits must still go to the file that it shows.
    select("a.obs");
    select("Events");
    EXPECT_EQ(editor().windowTitle(), "Tolvern: " + path("c.obs"));
    type(kPointCodeRow, 2, "EDITED");
    EXPECT_THAT(files(), ElementsAre("a.obs*", "c.obs"));
}

TEST_F(FilesTest, TheTreeKeepsThePartThatIsShownMarked) {
    start({"a.obs", "b.obs"});
    select("Observations");
    CTestTreeView& view = editor().Tree();
    const QPoint on_part = view.visualItemRect(view.currentItem()).center();
    // The ASSERT makes sure that no item lies at this point, or the click would select it.
    const QPoint below_items(on_part.x(), view.viewport()->height() - 5);
    ASSERT_EQ(view.itemAt(below_items), nullptr);
    // In Qt's item views such gestures can take the selection away; here it must stay on the
    // current item.
    const std::function<void()> gestures[] = {
        [&] { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, below_items); },
        [&] { QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, on_part); },
        [&] { QTest::keyClick(&view, Qt::Key_Space, Qt::ControlModifier); },
    };
    for (int i = 0; const auto& gesture : gestures) {
        SCOPED_TRACE(i++);
        select("Observations");
        gesture();
        settle();
        EXPECT_THAT(view.selectedItems(), ElementsAre(view.currentItem()));
        EXPECT_EQ(view.currentItem()->text(0), "Observations");
    }
    EXPECT_EQ(editor().windowTitle(), "Tolvern: " + path("b.obs"));
}

TEST_F(FilesTest, ATabShowsAnAmpersandOfItsPath) {
    start({SampleFile(0, 0).write("R&D.obs")});
    // Qt takes a single & in a tab's text for the mark of a shortcut, so it has to be doubled.
    EXPECT_EQ(window().findChild<QTabBar*>()->tabText(0), "Tolvern: " + path("R&&D.obs"));
}

TEST_F(FilesTest, TheKeyboardAloneLeadsFromTheTreeIntoTheCells) {
    start({"a.obs"});
    // Down twice leads to Observations, F6 into the grid and Right to the next cell; Return opens
    // it, X types and Return commits. The focus moves on the way, so the focused widget is asked
    // for anew with each key.
    for (const Qt::Key key :
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_F6, Qt::Key_Right, Qt::Key_Return, Qt::Key_X, Qt::Key_Return}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        settle();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(read_obs("a.obs").epochs.at(0).site.view(), "x");
}

TEST_F(FilesTest, OpenTakesSeveralFilesAndNamesTheOneThatFails) {
    folder.write("bad.obs", "too short");
    start({});
    EXPECT_THAT(tree_menu(), ElementsAre("Open...", "Exit"));
    // The bad file stands between the good ones, so that b.obs shows that a failure does not end
    // the opening.
    expect_file_dialog("Open Obs-File", R"("a.obs" "bad.obs" "b.obs")");
    expect_message("Could not open '" + path("bad.obs") + "`'!");
    QTest::keyClick(&window(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_THAT(files(), ElementsAre("a.obs", "b.obs"));
    EXPECT_THAT(tree_menu(),
                ElementsAre("Open...", "Close", "Close All", "Save As...", "Split/Merge/Decimate...", "Exit"));
}

TEST_F(FilesTest, TheOpenDialogCanScreenTheNames) {
    start({});
    const auto is_a = [](const std::string& name) { return name.ends_with("a.obs"); };
    CMultiOpenFileDialog dialog(&window(), is_a, kObsFilter, true, "Pick");
    // Three answers serve two calls: the first DoModal shows the dialog again after Retry and
    // returns one file after Ignore, the second ends with Abort.
    for (const auto answer : {QMessageBox::Retry, QMessageBox::Ignore, QMessageBox::Abort}) {
        expect_file_dialog("Pick", R"("a.obs" "b.obs")");
        expect_message("The following file is not valid:\n\n" + path("b.obs"), answer);
    }
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.DoModal(), CMultiOpenFileDialog::kAborted);
}

TEST_F(FilesTest, CloseAsksAboutAModifiedFile) {
    start({"a.obs", "b.obs"});
    modify("b.obs");
    modify("a.obs");

    // Cancel at the first file ends the whole command: no question about b.obs is expected, and
    // both files stay open.
    expect_question("a.obs", QMessageBox::Cancel);
    command("Close All");
    EXPECT_THAT(files(), ElementsAre("a.obs*", "b.obs*"));

    expect_question("a.obs", QMessageBox::Yes);
    command("Close");
    EXPECT_THAT(files(), ElementsAre("b.obs*"));
    EXPECT_TRUE(is_edited("a.obs"));

    expect_question("b.obs", QMessageBox::No);
    command("Close");
    EXPECT_EQ(editor().View(), nullptr);
    EXPECT_EQ(editor().windowTitle(), "Tolvern: ");
    EXPECT_FALSE(is_edited("b.obs"));
}

TEST_F(FilesTest, AFileThatCannotBeSavedStaysOpenWithItsEdits) {
    start({"a.obs"});
    modify("a.obs");
    {
        // The file takes 432 + 2 * 144 = 720 bytes, so neither save fits into 500.
        const support::FileSizeLimit full_disk(500);
        expect_question("a.obs", QMessageBox::Yes);
        expect_message("Could not save '" + path("a.obs") + "'!");
        command("Close Editor");
        expect_file_dialog("Save Obs-File", "copy");
        expect_message("Could not save '" + path("copy.obs") + "'!");
        command("Save As...");
    }
    EXPECT_THAT(files(), ElementsAre("a.obs*"));
    command("Save");
    EXPECT_TRUE(is_edited("a.obs"));
}

TEST_F(FilesTest, SaveAsAsksBeforeReplacingAndStaysOnItsFile) {
    start({"a.obs"});
    modify("a.obs");
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        expect_file_dialog("Save Obs-File", "b");
        expect_message(path("b.obs") + "' already exists", answer);
        command("Save As...");
        EXPECT_EQ(is_edited("b.obs"), answer == QMessageBox::Yes);
    }
    // The edits count as saved although they went into b.obs, and a.obs on disk is still the old
    // one.
    EXPECT_THAT(files(), ElementsAre("a.obs"));
    EXPECT_FALSE(is_edited("a.obs"));

    // Its own name brings up no question about replacing, and the old content goes into a.obs%.
    expect_file_dialog("Save Obs-File", "a.obs");
    command("Save As...");
    EXPECT_TRUE(is_edited("a.obs"));
    EXPECT_FALSE(is_edited("a.obs%"));
}

TEST_F(FilesTest, ExitAsksAboutTheFilesOfEveryEditor) {
    start({"a.obs"});
    // The input is not committed here, yet must reach the file once the question at exit is
    // answered with Yes.
    begin_typing(grid(), kPointCodeRow, 2, "EDITED");
    command("New");
    EXPECT_THAT(files(), testing::IsEmpty());
    expect_file_dialog("Open Obs-File", "b.obs");
    command("Open...");
    begin_typing(grid(), kPointCodeRow, 2, "EDITED");

    // The Cancel for b.obs keeps the window open, but a.obs has been saved by then, so the second
    // close asks about b.obs alone.
    expect_question("a.obs", QMessageBox::Yes);
    expect_question("b.obs", QMessageBox::Cancel);
    command("Exit");
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(is_edited("a.obs"));

    expect_question("b.obs", QMessageBox::Yes);
    EXPECT_TRUE(window().close());
    EXPECT_TRUE(is_edited("b.obs"));
}

}  // namespace
}  // namespace editor
