/*
 * Carries out a test's mouse and keyboard input on the running application and answers the dialogs
 * that it causes. A timer looks for an active modal dialog about every millisecond and hands a new
 * one to the first action in a queue, which the expect functions fill beforehand. The input
 * functions turn one-based rows and columns into model indexes, and most of those that may cause a
 * message then let the event loop run through settle. An action still queued at the end fails the
 * test.
 */
#include "editor/windows/user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidgetItemIterator>

namespace editor {
namespace {

// Compares the text without mnemonic marks and without the shortcut after a tab, so
// "&Save\tCtrl+S" is found as "Save". An unknown text throws instead of giving a null action.
QAction* find_action(const QList<QAction*>& actions, const QString& text) {
    for (QAction* action : actions) {
        if (action->text().remove(u'&').section(u'\t', 0, 0) == text) return action;
    }
    throw std::runtime_error("no command " + text.toStdString());
}

QMenu& open_menu() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) throw std::runtime_error("no menu is open");
    return *menu;
}

}  // namespace

User::User() {
    watch_for_dialogs();
}

void User::TearDown() {
    // Gives a late dialog the chance to use up its action before the queue is checked.
    settle();
    EXPECT_EQ(expected_.size(), 0) << "dialogs that did not come";
}

void User::start(const std::vector<std::string>& paths) {
    app_ = std::make_unique<CTolvernApp>();
    app_->InitInstance(paths);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
}

// The timer is bound to watcher_, the last member declared and so the first destroyed. No tick can
// therefore reach a queue that is already gone.
void User::watch_for_dialogs() {
    // A new timer each time, since what is done with one dialog may open the next.
    QTimer::singleShot(1, &watcher_, [this] {
        // Rearmed before the action runs: an action can block in the event loop of a further
        // dialog, and without a pending timer nobody would answer that one.
        watch_for_dialogs();
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The mark keeps later ticks from handling a dialog twice, be it while its action runs,
        // while it stays open, or when it becomes active again after a message on top of it has
        // closed.
        if (dialog == nullptr || dialog->property("seen").toBool()) return;
        dialog->setProperty("seen", true);
        if (expected_.empty()) {
            const auto* box = qobject_cast<QMessageBox*>(dialog);
            ADD_FAILURE() << "unexpected: " << (box != nullptr ? box->text() : dialog->windowTitle()).toStdString();
            // Closing the dialog lets the blocked command return, so the test ends with a failure
            // instead of hanging.
            return dialog->reject();
        }
        // Taken off the queue before it runs, because the action may append further ones or open a
        // dialog that needs the next.
        const auto action = std::move(expected_.front());
        expected_.pop_front();
        action(*dialog);
    });
}

void User::expect_dialog(const QString& title, std::function<void(QDialog&)> action) {
    expected_.emplace_back([title, action = std::move(action)](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), title);
        if (dialog.windowTitle() != title) return dialog.reject();
        action(dialog);
    });
}

// The text need be just a part of the message. A dialog that is no message box, or lacks the
// wanted button, is rejected, while a wrong text is reported and still answered.
void User::expect_message(const QString& text, QMessageBox::StandardButton answer) {
    expected_.emplace_back([text, answer](QDialog& dialog) {
        const auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (box == nullptr || box->button(answer) == nullptr) {
            ADD_FAILURE() << "instead of the message " << text.toStdString();
            return dialog.reject();
        }
        EXPECT_THAT(box->text().toStdString(), testing::HasSubstr(text.toStdString()));
        QTest::mouseClick(box->button(answer), Qt::LeftButton);
    });
}

void User::expect_file_dialog(const QString& title, const QString& typed_name) {
    expect_dialog(title, [this, typed_name](QDialog& dialog) {
        // The reference cast and the search for fileNameEdit need Qt's own file dialog, which main
        // ensures by turning native ones off. The scratch folder is set so that a bare name ends
        // up there.
        dynamic_cast<QFileDialog&>(dialog).setDirectory(path(""));
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        name->setText(typed_name);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

void User::settle() {
    QTest::qWait(1);
    // With a modal dialog open the main window must not be activated, as it could not take input.
    // Before start there is no window at all.
    if (app_ && window().isVisible() && QApplication::activeModalWidget() == nullptr) {
        window().activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(&window()));
    }
}

void User::command(const QString& text) {
    find_action(window().menuBar()->findChildren<QAction*>(), text)->trigger();
    settle();
}

void User::select(const QString& part) {
    CTestTreeView& view = editor().Tree();
    // Items under a collapsed parent have no rectangle to click on. At least one item must match.
    view.expandAll();
    QTreeWidgetItem* item = view.findItems(part, Qt::MatchStartsWith | Qt::MatchRecursive).constLast();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualItemRect(item).center());
    settle();
}

QStringList User::tree() {
    QStringList texts;
    for (QTreeWidgetItemIterator item(&editor().Tree()); *item != nullptr; ++item) {
        texts << (*item)->text(0).section(" (", 0, 0);
    }
    return texts;
}

QModelIndex User::cell(const CSpreadSheet& grid, int row, int col) {
    return grid.model()->index(row - 1, col - 1);
}

QString User::text(int row, int col) {
    return cell(grid(), row, col).data().toString();
}

bool User::is_grey(int row, int col) {
    return cell(grid(), row, col).data(Qt::ForegroundRole).value<QColor>() == QColor(0xBB, 0xBB, 0xBB);
}

std::vector<int> User::shown_columns() {
    std::vector<int> columns;
    for (int col = 1; col <= grid().model()->columnCount(); ++col) {
        if (!grid().isColumnHidden(col - 1)) columns.push_back(col);
    }
    return columns;
}

void User::click(int row, int col, Qt::KeyboardModifiers keys, Qt::MouseButton button) {
    // visualRect gives viewport coordinates, so the cell has to be scrolled into view before its
    // position is taken.
    grid().scrollTo(cell(grid(), row, col));
    const QRect rect = grid().visualRect(cell(grid(), row, col));
    QTest::mouseClick(grid().viewport(), button, keys, QPoint(rect.right() - 2, rect.center().y()));
}

void User::toggle(int row, int col) {
    click(row, col);
    QTest::keyClick(&grid(), Qt::Key_Space);
}

void User::begin_typing(CSpreadSheet& grid, int row, int col, const QString& keys) {
    grid.activateWindow();
    grid.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.hasFocus(); }));
    grid.setCurrentIndex(cell(grid, row, col));
    QTest::keyClick(&grid, Qt::Key_F2);
    // A cell that opens no editor swallows the keys silently; the test then sees its old text.
    if (QWidget* field = grid.indexWidget(grid.currentIndex())) QTest::keyClicks(field, keys);
}

void User::type(int row, int col, const QString& keys) {
    begin_typing(grid(), row, col, keys);
    if (QWidget* field = grid().indexWidget(grid().currentIndex())) QTest::keyClick(field, Qt::Key_Return);
    settle();
    settle();
}

void User::choose_later_entry(int row, int col, int steps) {
    // Empty keys just open the editor, so the steps count from the entry that is current. The cell
    // must be one that opens an editor.
    begin_typing(grid(), row, col, "");
    for (int i = 0; i < steps; ++i) QTest::keyClick(grid().indexWidget(grid().currentIndex()), Qt::Key_Down);
    QTest::keyClick(grid().indexWidget(grid().currentIndex()), Qt::Key_Return);
    settle();
}

QStringList User::close_menu() {
    QStringList entries;
    for (const QAction* action : open_menu().actions()) {
        // Disabled entries are skipped, so a text missing from the result may be disabled as well
        // as absent.
        if (action->isEnabled() && !action->isSeparator()) entries << action->text();
    }
    QTest::keyClick(&open_menu(), Qt::Key_Escape);
    return entries;
}

void User::choose(const QString& entry) {
    QMenu& menu = open_menu();
    menu.setActiveAction(find_action(menu.actions(), entry));
    QTest::keyClick(&menu, Qt::Key_Return);
}

void User::context_command(int row, int col, const QString& entry) {
    click(row, col, {}, Qt::RightButton);
    choose(entry);
    settle();
}

}  // namespace editor
