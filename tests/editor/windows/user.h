#pragma once

#include <deque>
#include <functional>
#include <memory>

#include <QMessageBox>
#include <QTest>
#include <gmock/gmock.h>

#include "editor/app/application.h"
#include "editor/fixtures/sample_file.h"
#include "support/scratch_folder.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace editor {

/// Works Tolvern as a user does, by mouse and keyboard. Rows and columns count from 1.
///
/// A command does not return while its dialogs are open, so a test says beforehand what to do with each of them. A
/// dialog that nobody expects fails the test, and so does an expected one that does not come.
class User : public testing::Test {
protected:
    User();
    void TearDown() override;

    void start(const std::vector<std::string>& paths);
    CMainFrame& window() { return app_->MainFrame(); }
    CTestSplitterFrame& editor() { return *window().ActiveEditor(); }
    CSpreadSheet& grid() { return editor().View()->Grid(); }

    /// A command of the menu bar, by its text without the mnemonic.
    void command(const QString& text);
    /// Clicks the last item of that name in the tree.
    void select(const QString& part);
    /// The texts of the tree's items, in order; of a file, only the name.
    QStringList tree();

    // Of the view's grid, or of another.
    QString text(int row, int col);
    bool is_grey(int row, int col);
    std::vector<int> shown_columns();
    void click(int row, int col, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton);
    void toggle(int row, int col);
    void type(int row, int col, const QString& keys);
    /// Without pressing Enter.
    static void begin_typing(CSpreadSheet& grid, int row, int col, const QString& keys);
    /// Opens a list and moves down in it.
    void choose_later_entry(int row, int col, int steps);

    /// The enabled entries of the context menu that is open, which is then closed.
    static QStringList close_menu();
    static void choose(const QString& entry);
    void context_command(int row, int col, const QString& entry);

    void expect_dialog(const QString& title, std::function<void(QDialog&)> action);
    void expect_message(const QString& text, QMessageBox::StandardButton answer = QMessageBox::Ok);
    void expect_file_dialog(const QString& title, const QString& typed_name);
    /// Lets messages appear that wait for the current edit to end.
    void settle();

    QString path(const char* name) const { return QString::fromStdString(folder.path(name)); }

    support::ScratchFolder folder;

private:
    static QModelIndex cell(const CSpreadSheet& grid, int row, int col);
    void watch_for_dialogs();

    std::unique_ptr<CTolvernApp> app_;
    std::deque<std::function<void(QDialog&)>> expected_;
    QObject watcher_;
};

}  // namespace editor
