/*
 * Drives the dialogs as a user would, with clicks and keys, and compares their members, controls
 * and message boxes. Controls are looked up by numeric id, and message texts come from the string
 * table. A dialog moves its members into the controls when it fills them and reads them back when
 * it is accepted, so the tests set members before opening and look at them after OK. Modal message
 * boxes block the click that opened them, which is why press() answers them from a timer.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include "converter/dialogs/about_box.h"
#include "converter/dialogs/details_dialog.h"
#include "converter/dialogs/directory_dialog.h"
#include "converter/dialogs/field_control.h"
#include "converter/dialogs/main_dialog.h"
#include "converter/dialogs/options_dialog.h"
#include "converter/dialogs/progress_dialog.h"
#include "converter/dialogs/resources.h"
#include "converter/dialogs/window_test.h"
#include "support/scratch_folder.h"

namespace {

using Dialogs = WindowTest;

/// Clicks a button, and gives the texts of the message boxes that this opens.
QStringList press(const QDialog& dialog, QDialogButtonBox::StandardButton button) {
    QStringList messages;
    QTimer reader;
    // Runs inside the event loop of the message box, while the click below is still waiting.
    // Without accept() that click would not return.
    reader.callOnTimeout([&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages << box->text();
            box->accept();
        }
    });
    // The timer fires whenever the event loop is idle, so several boxes in a row are read too. It
    // ends with this function.
    reader.start(0);
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
    return messages;
}

QLineEdit* edit(const QDialog& dialog, int id) {
    return GetDlgItem<QLineEdit>(dialog, id);
}

TEST_F(Dialogs, OptionsReportTheFirstBrokenRuleUntilNoneIsLeft) {
    COptionsDlg dialog;
    Open(dialog);
    // The order matters, as each remedy uncovers the next rule. Typing "nav" into both extensions
    // satisfies message 133 but makes them equal, which brings up 132 until the first becomes
    // "obs".
    for (const auto& [message, control, remedy] : {std::tuple(117, 1022, "in"),
                                                   {117, 1024, "out"},
                                                   {133, 1028, "nav"},
                                                   {133, 1029, "nav"},
                                                   {132, 1028, "obs"}}) {
        EXPECT_EQ(press(dialog, QDialogButtonBox::Ok), QStringList(StringTable().at(message)));
        ASSERT_TRUE(dialog.isVisible());
        ASSERT_EQ(dialog.focusWidget(), edit(dialog, control));
        QTest::keyClicks(dialog.focusWidget(), remedy);  // replaces the text only if all of it is selected
    }
    GetDlgItem<QCheckBox>(dialog, 1026)->click();
    EXPECT_TRUE(press(dialog, QDialogButtonBox::Ok).isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ((QStringList{dialog.input_folder, dialog.output_folder, dialog.obs_extension, dialog.nav_extension}),
              (QStringList{"in", "out", "obs", "nav"}));
    EXPECT_EQ(dialog.single_only, 1);
}

TEST_F(Dialogs, DetailsKeepLatin1AndTheWidthsOfTheHeader) {
    CDetailsDlg dialog;
    // The settings hold Latin-1 bytes: FC is the u with two dots, which the edit field must show
    // as that one character.
    dialog.settings.observer = "M\xFCller";
    dialog.settings.antenna_type = std::string(21, 'a');
    Open(dialog);
    EXPECT_EQ(edit(dialog, 1015)->text(), QString::fromUtf8("M\xC3\xBCller"));
    // Typing stops at the width of the field, so 60 of the 70 letters arrive. The text loaded into
    // the antenna type is not cut in this way and is refused on OK instead.
    QTest::keyClicks(edit(dialog, 1020), QString(70, 'm'));
    // The euro sign does not exist in Latin-1, and the agency is empty afterwards.
    edit(dialog, 1017)->insert(QChar(0x20AC));

    EXPECT_EQ(press(dialog, QDialogButtonBox::Ok).size(), 1);
    ASSERT_EQ(dialog.focusWidget(), edit(dialog, 1023));
    QTest::keyClicks(dialog.focusWidget(), "choke ring");
    EXPECT_TRUE(press(dialog, QDialogButtonBox::Ok).isEmpty());
    // A reference, so the check after the second run sees the current settings and not a copy.
    const auto& s = dialog.settings;
    EXPECT_EQ(std::tuple(s.agency, s.observer, s.antenna_type, s.marker_name),
              std::tuple("", "M\xFCller", "choke ring", std::string(60, 'm')));

    Open(dialog);
    QTest::keyClicks(edit(dialog, 1017), "dropped");
    press(dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(s.agency, "");
}

TEST_F(Dialogs, ProgressCancelIsReportedOnceAndLeavesItOpen) {
    CProgressDlg progress;
    ASSERT_TRUE(progress.Create());
    EXPECT_EQ(progress.windowTitle(), StringTable().at(104));
    // Accepting is not cancelling: the flag stays clear.
    progress.accept();
    EXPECT_FALSE(progress.CheckCancelButton());

    // The click waits in the event queue until CheckCancelButton lets events through, so a long
    // job has to call it regularly for the button to work.
    QTimer::singleShot(0, &progress, [&] { press(progress, QDialogButtonBox::Cancel); });
    EXPECT_TRUE(progress.CheckCancelButton());
    // Asking clears the flag, so a caller has to act on the first true.
    EXPECT_FALSE(progress.CheckCancelButton());
    // Closing the window counts as cancelling too, but the window goes when its owner destroys it,
    // not before.
    progress.close();
    EXPECT_TRUE(progress.CheckCancelButton());
    EXPECT_TRUE(progress.isVisible());
}

TEST_F(Dialogs, ProgressEnablesOnlyAnOwnerThatItDisabledAndOnlyOnce) {
    auto owner = std::make_unique<QWidget>();
    // A child is passed on purpose: the dialog has to disable the whole window around it.
    QWidget* inner = new QLabel(owner.get());
    Open(*owner);
    {
        CProgressDlg progress;
        ASSERT_TRUE(progress.Create(inner));
        // One window at a time: a second Create is refused and must not disturb the first.
        EXPECT_FALSE(progress.Create(inner));
        EXPECT_TRUE(progress.isEnabled() && !owner->isEnabled());
    }
    EXPECT_TRUE(owner->isEnabled());

    CProgressDlg progress;
    progress.Create(inner);
    progress.DestroyWindow();
    EXPECT_TRUE(owner->isEnabled());
    // The owner was disabled by someone else before Create, so the dialog must leave it that way.
    owner->setEnabled(false);
    progress.Create(inner);
    progress.DestroyWindow();
    EXPECT_FALSE(owner->isEnabled());

    owner->setEnabled(true);
    progress.Create(inner);
    // Deletes the label as well. The dialog still refers to its owner and is destroyed after it,
    // so it must notice that the owner is gone.
    owner.reset();  // the owner may go first
}

TEST_F(Dialogs, ProgressStepsWrapAndPositionsStopAtTheBounds) {
    CProgressDlg progress;
    progress.Create();
    const auto* bar = GetDlgItem<QProgressBar>(progress, 1003);
    // The position functions return the position before the move: the first step goes from 0 to
    // 10, and the next call reports that 10.
    EXPECT_EQ(progress.StepIt(), 0);
    EXPECT_EQ(progress.OffsetPos(500), 10);
    EXPECT_EQ(bar->value(), 100);
    // The new range pulls the position from 100 down to 30. A step of 4 then gives 34, which is 4
    // past the end and wraps to 24, as SetPos reports.
    progress.SetRange(20, 30);
    progress.SetStep(4);
    EXPECT_EQ(progress.StepIt(), 30);
    // Unlike a step, a set position does not wrap but stops at the bound, here 20.
    EXPECT_EQ(progress.SetPos(-1), 24);
    EXPECT_EQ(bar->value(), 20);
}

TEST_F(Dialogs, AboutBoxReadsTheFirstProductThatIsRegistered) {
    const support::ScratchFolder folder;
    // Sends the system-wide settings to the scratch folder, so what is installed on the machine
    // has no influence.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, folder.path().c_str());
    // Builds a new box per call, because the files change between the calls.
    const auto lines = [] {
        CAboutBox box;
        box.show();
        const auto* list = GetDlgItem<QListWidget>(box, 1003);
        EXPECT_TRUE(list->count() == 3 && list->item(2)->text().startsWith("Product ID: "));
        return (list->item(0)->text() + "|" + list->item(1)->text()).toStdString();
    };
    EXPECT_EQ(lines(), "|");
    // QSettings splits a value at unquoted commas into a list, so the box has to join the company
    // name again.
    folder.write("QTRN/Tamsk.conf", "[2.0]\nName=Ada\nCompany=Rod, Chain and Co\n");
    EXPECT_EQ(lines(), "Ada|Rod, Chain and Co");
    folder.write("QTRN/KTX.conf", "[2.0]\nName=Bea\n");
    // KTX goes before Tamsk, and its missing company stays empty instead of being taken from the
    // other product.
    EXPECT_EQ(lines(), "Bea|");
}

TEST_F(Dialogs, FolderPickerListsFoldersAndAcceptsTheOpenOne) {
    const support::ScratchFolder folder;
    // A file dialog stores its history.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path("config").c_str());
    for (const char* name : {"top/a file", "top/day2/x", "top/day1/x"}) folder.write(name, "");
    // Starting from a file opens the folder that holds it.
    for (const char* start : {"top", "top/a file"}) {
        SCOPED_TRACE(start);
        CDirectoryDlg dialog(true, "", folder.path(start).c_str());
        Open(dialog);
        auto* list = dialog.findChild<QListView*>("listView");
        // The file model reads folders in the background, so the rows and the selection arrive
        // some time after the dialog opens.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->currentIndex().isValid(); }));
        EXPECT_EQ(list->currentIndex().row(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) >= 2; }));
        QStringList shown;
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            shown << list->model()->index(row, 0, list->rootIndex()).data().toString();
        }
        // The file in the same folder is left out.
        EXPECT_EQ(shown.join('|').toStdString(), "day1|day2");
        EXPECT_FALSE(dialog.findChild<QLineEdit*>("fileNameEdit")->isVisible());

        // The name is read before the activation, which opens that folder and so replaces what the
        // list shows.
        const std::string chosen = list->currentIndex().data().toString().toStdString();
        Q_EMIT list->activated(list->currentIndex());
        press(dialog, QDialogButtonBox::Ok);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.directory().path().toStdString(), folder.path("top/" + chosen));
    }
}

TEST_F(Dialogs, MainDialogExchangesItsConversionButActsOnNothing) {
    CKTXDlg dialog;
    dialog.raw_path = "site\xFF.raw";
    dialog.entered_height = 1.5;
    dialog.list_option = 1;
    Open(dialog);
    // Opening alone does not fill the controls; UpdateData(false) writes the members to them and
    // UpdateData(true) reads them back.
    EXPECT_TRUE(edit(dialog, 1001)->text().isEmpty());

    dialog.UpdateData(false);
    GetDlgItem<QComboBox>(dialog, 1002)->setCurrentIndex(1);
    QTest::keyClicks(edit(dialog, 1007), "site.nav");
    QTest::keyClicks(edit(dialog, 1011), "PILLAR 3");
    // The height is shown with two decimals, so a 4 typed after 1.50 makes 1.504.
    QTest::keyClick(GetDlgItem(dialog, 1012), Qt::Key_End);
    QTest::keyClicks(GetDlgItem(dialog, 1012), "4");
    // The buttons and the closing have no effect of their own here. The dialog stays open, and the
    // format keeps its -1 until the controls are read.
    for (auto* button : dialog.findChildren<QPushButton*>()) button->click();
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.format_index, -1);

    EXPECT_TRUE(dialog.UpdateData(true));
    // The byte FF in the path must survive the way into the control and back.
    EXPECT_EQ(std::tuple(dialog.raw_path, dialog.format_index, dialog.nav_path, dialog.conversion.settings.marker_name,
                         dialog.entered_height, dialog.list_option),
              std::tuple("site\xFF.raw", 1, "site.nav", "PILLAR 3", 1.504, 1));
}

}  // namespace
