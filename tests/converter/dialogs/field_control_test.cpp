/*
 * Sends Qt key, mouse and focus events to a CFieldCtrl in a dialog and checks its signals and what
 * its field then holds. The fixture puts a latitude control with id 7 between two line edits,
 * gives it 0.1 radians and waits for an active window, without which the focus checks could not
 * hold. The key and click tests then read text, caret and current part from the control's public
 * field. The last test starts from the application instead and makes a control by class name.
 */
#include "converter/dialogs/field_control.h"

#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "converter/dialogs/widget_classes.h"
#include "converter/dialogs/window_test.h"
#include "converter/fields/beep_counter.h"
#include "converter/fields/sexagesimal_fields.h"

namespace {

/// A latitude control between two other controls.
class FieldControl : public WindowTest {
protected:
    // The base class has already built the application, which Qt needs before the first widget
    // exists. Adding the widgets to the layout makes the dialog their parent, so it deletes them,
    // and lets SetFieldValue reach the control by its id. The 0.1 radians read as 5 degrees 43'
    // 46.4806" north.
    FieldControl() {
        control->SetField(std::make_unique<CFieldLat>());
        auto* column = new QVBoxLayout(&dialog);
        for (QWidget* widget : std::initializer_list<QWidget*>{above, control, below}) column->addWidget(widget);
        SetFieldValue(dialog, 7, 0.1);
        Open(dialog);
    }

    QDialog dialog;
    QLineEdit* above = new QLineEdit;
    CFieldCtrl* control = WithId(7, new CFieldCtrl);
    QLineEdit* below = new QLineEdit;
};

TEST_F(FieldControl, TypingChangesTheValueAndRefusedKeysBeep) {
    const BeepCounter beeps;
    const QSignalSpy changes(control, &CFieldCtrl::changed);
    // A competing shortcut on the same letter: the final s must still reach the control as a key,
    // or the text would keep its N.
    const QShortcut rival(Qt::Key_S, &dialog);
    control->setFocus();
    QTest::keyClicks(control, "45x00000000s");
    QTest::keyClick(control, Qt::Key_Delete);
    QTest::keyClick(control, 'n', Qt::ControlModifier);
    EXPECT_EQ(control->field->GetText(), "  45\xB0 0' 0.0000\"S ");
    // Of the twelve characters typed only the x is refused and beeps, which leaves eleven changes.
    // Delete and Ctrl+N cause neither a change nor a beep.
    EXPECT_EQ(changes.count(), 11);
    EXPECT_EQ(beeps.count, 1);

    QTest::keyClick(control, 'N', Qt::ShiftModifier);
    double value = 0;
    // With true the exchange reads from the control into the variable. Shift+N has turned 45
    // degrees south into north, and atan(1) is that angle in radians.
    CDataExchange exchange{dialog, true};
    DDX_FieldValue(exchange, 7, value);
    EXPECT_NEAR(value, std::atan(1), 1e-14);
}

TEST_F(FieldControl, KeysMoveTheCaret) {
    constexpr Qt::KeyboardModifier kPlain = Qt::NoModifier, kCtrl = Qt::ControlModifier;
    int step = 0;
    // Degrees stand in columns 2 and 3, minutes in 5 and 6, seconds in 8, 9 and 11 to 14, the
    // letter in 16. Right therefore goes from 3 to 5 and from 9 to 11, and Backspace steps back as
    // Left does. Ctrl with an arrow jumps to the start of a neighbouring part, from 5 to 8 or from
    // 9 to 5.
    for (const auto& [key, modifier, caret] : {std::tuple(Qt::Key_Left, kPlain, 2),
                                               {Qt::Key_Home, kPlain, 3},
                                               {Qt::Key_Right, kPlain, 5},
                                               {Qt::Key_Right, kCtrl, 8},
                                               {Qt::Key_Right, kPlain, 9},
                                               {Qt::Key_Right, kPlain, 11},
                                               {Qt::Key_Backspace, kPlain, 9},
                                               {Qt::Key_Left, kCtrl, 5},
                                               {Qt::Key_End, kPlain, 16},
                                               {Qt::Key_Right, kPlain, 16},
                                               {Qt::Key_Left, kPlain, 14},
                                               {Qt::Key_Home, kCtrl, 2}}) {
        QTest::keyClick(control, key, modifier);
        EXPECT_EQ(control->field->caret, caret) << "step " << step++;
    }
}

TEST_F(FieldControl, KeysLeaveTheControlAndEndTheDialog) {
    const QSignalSpy gains(control, &CFieldCtrl::focusGained);
    for (const auto& [key, next] :
         {std::pair(Qt::Key_Up, above), {Qt::Key_Down, below}, {Qt::Key_Tab, below}, {Qt::Key_Backtab, above}}) {
        control->setFocus();
        EXPECT_TRUE(control->focused);
        QTest::keyClick(control, key);
        EXPECT_TRUE(next->hasFocus() && !control->focused);
    }
    EXPECT_EQ(gains.count(), 4);

    const QSignalSpy ok(control, &CFieldCtrl::okRequested), cancel(control, &CFieldCtrl::cancelRequested);
    // The loop has left the focus in another widget, but QTest delivers these keys to the control
    // it is given.
    QTest::keyClick(control, Qt::Key_Return);
    QTest::keyClick(control, Qt::Key_Escape);
    EXPECT_TRUE(ok.count() == 1 && cancel.count() == 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(FieldControl, ClickMovesTheCaretOnlyToWhatCanBeEdited) {
    const QSignalSpy clicks(control, &CFieldCtrl::clicked), double_clicks(control, &CFieldCtrl::doubleClicked);
    // Cell 7 is the minute mark, 10 the decimal point and 18 lies past the last character, so
    // those clicks leave the caret where the click before had put it.
    for (const auto& [cell, caret, part] : {std::tuple(6, 6, 1), {7, 6, 1}, {10, 6, 1}, {11, 11, 2}, {18, 11, 2}}) {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->CellRect(cell).topLeft());
        EXPECT_EQ(std::pair(control->field->caret, control->field->current), std::pair(caret, part)) << cell;
    }
    EXPECT_TRUE(control->hasFocus());
    EXPECT_EQ(clicks.count(), 5);
    QTest::mouseDClick(control, Qt::LeftButton);
    EXPECT_EQ(double_clicks.count(), 1);

    const QImage picture = control->grab().toImage();
    const auto paper = [&](int cell) { return picture.pixelColor(control->CellRect(cell).topLeft()); };
    // The top left pixel of a cell shows background rather than glyph. The caret's cell is drawn
    // inverted, so its red is 255 minus that of the blank cell 0.
    EXPECT_EQ(paper(control->field->caret).red(), 255 - paper(0).red());
}

TEST_F(FieldControl, ApplicationRegistersTheWidgetClass) {
    EXPECT_FALSE(application.InitInstance());
    auto* made = qobject_cast<CFieldCtrl*>(CreateWidgetOfClass("field", &dialog));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->auto_delete);
    // Registering the field class again succeeds, while another maker under the taken name is
    // refused.
    EXPECT_TRUE(RegisterFieldClass());
    EXPECT_FALSE(RegisterWidgetClass("field", [](QWidget* parent) { return parent; }));

    // A control without a field is still safe to use.
    made->show();
    QTest::keyClicks(made, "1");
    QTest::mouseClick(made, Qt::LeftButton);
    made->grab();

    // Both trailing BIN folders go along with the program name, with either kind of slash. A
    // lower-case bin does not count and gives an empty result.
    EXPECT_EQ(CKTXApp::FolderOfProgram("C:\\KTX\\BIN\\BIN\\a.exe").toStdString(), "C:\\KTX");
    EXPECT_EQ(CKTXApp::FolderOfProgram("/opt/ktx/BIN/a").toStdString(), "/opt/ktx");
    EXPECT_EQ(CKTXApp::FolderOfProgram("/usr/bin/a").toStdString(), "");
}

}  // namespace
