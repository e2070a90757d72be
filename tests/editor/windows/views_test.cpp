/*
 * Edits small sample files through the grids for observations, header, positions, events and read
 * errors, and compares what is saved with what was typed. A test opens its sample as day.obs,
 * picks a view in the tree, works in the grid, then saves and reads the file back. The asterisk
 * after the file name tells whether an action counted as a change. Tests that go on with the grid
 * after saving select the view again first.
 */
#include <QContextMenuEvent>
#include <QHeaderView>

#include "editor/windows/user.h"

namespace editor {
namespace {

using support::read_obs;
using support::SampleFile;
using support::satellites_of;
using testing::ElementsAre;

class ViewsTest : public User {
protected:
    void show(const SampleFile& sample, const QString& part) {
        start({sample.write("day.obs")});
        select(part);
    }

    support::ObsContent save() {
        command("Save");
        return read_obs("day.obs");
    }

    void column_command(int col, const QString& entry) {
        QHeaderView& titles = *grid().horizontalHeader();
        // Aims at the middle of the column's title, so the column must be shown. The event is sent
        // by hand, and the menu has to be open when sendEvent returns because choose looks for it
        // at once.
        const QPoint point(titles.sectionViewportPosition(col - 1) + titles.sectionSize(col - 1) / 2, 5);
        QContextMenuEvent right_click(QContextMenuEvent::Mouse, point, titles.mapToGlobal(point));
        QApplication::sendEvent(titles.viewport(), &right_click);
        choose(entry);
    }
};

// Columns of the observation view.
constexpr int kTime = 3;
constexpr int kNumSats = 5;
constexpr int kSat = 8;
constexpr int kCode = 9;
constexpr int kL1BadData = 25;
constexpr int kL2HalfCycle = 32;

TEST_F(ViewsTest, AnEditChangesOnlyItsOwnField) {
    show(SampleFile(100, 101).fill(), "Observations");
    std::vector<obs::ObsRecord> expected = read_obs("day.obs").epochs;
    // Opens the editor and presses Enter without typing anything.
    type(1, kCode + 1, "");
    EXPECT_EQ(editor().windowTitle(), "Tolvern: " + path("day.obs")) << "looking into a cell is no edit";

    // A filled epoch takes three rows, so row 5 is the second satellite of the second epoch:
    // epochs[1].slots[1]. Numbers are accepted with a comma here and with a point in the time
    // below.
    type(5, kCode, "12,5");
    EXPECT_EQ(text(5, kCode), "12,500000");
    EXPECT_EQ(editor().windowTitle(), "Tolvern: " + path("day.obs") + " *");
    EXPECT_EQ(tree().front(), "day.obs*");
    type(6, kSat, "R01");
    type(4, kTime, "100.9");
    toggle(1, kL1BadData);
    const QModelIndex box = grid().model()->index(0, kL2HalfCycle - 1);
    grid().scrollTo(box);
    // Hits the box itself with the mouse, where toggle uses the space bar.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().visualRect(box).center());
    expected[1].slots[1].code[0] = 12.5;
    // R satellites are stored 37 higher than their number, so R01 is 38.
    expected[1].slots[2].satellite = 38;
    expected[1].time = 100.9;
    // Bad data sets all eight bits of the L1 byte. Column 32 is the third of the L2 boxes that
    // start at 30, thus bit 2, which is 4.
    expected[0].slots[0].flags = {255, 4};

    // Ctrl+S in the middle of typing.
    begin_typing(grid(), 2, kCode, "7");
    expected[0].slots[1].code[0] = 7;
    // The key goes to the cell's open editor, so saving has to commit the 7 before it writes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(read_obs("day.obs").epochs, expected);
    EXPECT_EQ(tree().front(), "day.obs");
    select("Observations");
    EXPECT_EQ(text(6, kSat), "R01");
}

TEST_F(ViewsTest, BadDataTakesTheWholeFlagByte) {
    show(SampleFile(100, 100).epoch(100, {3}), "Observations");
    // One letter a box: checked, open, or blank and so not to be checked at all.
    const auto boxes = [&](int first_col) {
        QString shown;
        for (int col = first_col; col < first_col + 5; ++col) {
            const QVariant state = grid().model()->index(0, col - 1).data(Qt::CheckStateRole);
            shown += !state.isValid() ? u'-' : state.toInt() == Qt::Checked ? u'x' : u'o';
        }
        return shown;
    };
    constexpr int kL2BadData = kL1BadData + 5;
    toggle(1, kL1BadData);
    EXPECT_EQ(boxes(kL1BadData), "x----");
    EXPECT_EQ(boxes(kL2BadData), "ooooo");
    // This box is blank while bad data is checked, so toggling it must leave the byte at 255.
    toggle(1, kL1BadData + 1);
    EXPECT_THAT(save().epochs.at(0).slots.at(0).flags, ElementsAre(255, 0, 0, 0));

    select("Observations");
    toggle(1, kL1BadData);
    // Unchecking bad data clears the whole byte, and the other four boxes return unchecked.
    EXPECT_EQ(boxes(kL1BadData), "ooooo");
}

TEST_F(ViewsTest, ARefusedEditIsExplainedAndUndone) {
    show(SampleFile(100, 101).fill(), "Observations");
    expect_message("A satellite must be");
    // Cut to one byte, 259 would be 3 and the 258 below would be 2, both plausible values. The
    // messages show that the range is checked on the number as typed.
    type(1, kSat, "G259");
    EXPECT_EQ(text(1, kSat), "G03");
    expect_message("NumSats must be");
    type(1, kNumSats, "258");
    EXPECT_EQ(text(1, kNumSats), "3");

    select("Header");
    expect_message("number of observables");
    type(40, 2, "1");
    EXPECT_EQ(text(40, 2), "2");
    // Refused edits must not mark the file as changed.
    EXPECT_EQ(tree().front(), "day.obs");
}

TEST_F(ViewsTest, DeletesAndUndeletesEpochsAndSatellites) {
    // Rows 1 to 9 are three satellites for each of the epochs 100 to 102; row 10 is the single
    // satellite of epoch 103.
    show(SampleFile(100, 103).epoch(100).epoch(101).epoch(102).epoch(103, {9}), "Observations");
    context_command(2, kSat, "Delete Sat");
    EXPECT_TRUE(is_grey(2, kCode));
    // The time belongs to the epoch, which stays, so it keeps its colour when one satellite is
    // deleted.
    EXPECT_FALSE(is_grey(2, kTime));
    context_command(4, kSat, "Delete Sat");

    click(6, kSat);
    click(10, kSat, Qt::ShiftModifier);
    // Rows 6 to 10 touch the epochs 101, 102 and 103, and the right click inside the selection
    // keeps it. Whole epochs are deleted, so row 5 turns grey although it was not selected.
    context_command(8, kSat, "Delete Record");
    EXPECT_TRUE(is_grey(5, kTime) && is_grey(10, kTime));
    context_command(5, kSat, "UnDelete Record");
    // Undeleting the epoch also brings back the satellite in row 4 that was deleted singly before,
    // hence the three satellites of epoch 101 below.
    EXPECT_FALSE(is_grey(4, kCode));

    const support::ObsContent saved = save();
    ASSERT_THAT(saved.times(), ElementsAre(100, 101));
    EXPECT_THAT(satellites_of(saved.epochs[0]), ElementsAre(3, 40));
    EXPECT_THAT(satellites_of(saved.epochs[1]), ElementsAre(3, 7, 40));
}

TEST_F(ViewsTest, FilteredSatellitesAreHiddenButNeitherDeletedNorDeletable) {
    show(SampleFile(100, 101).fill(), "Observations");
    context_command(4, kSat, "Filter Sats");
    // G03 disappears from both epochs, which leaves two rows each. The time moves to the first row
    // still shown, so row 3 has that of the second epoch and row 4 has none.
    ASSERT_EQ(grid().model()->rowCount(), 4);
    EXPECT_EQ(text(3, kSat), "G07");
    EXPECT_EQ(text(3, kTime), "101,000000");
    EXPECT_EQ(text(4, kTime), "");
    EXPECT_EQ(tree().front(), "day.obs");

    QTest::keyClick(&grid(), Qt::Key_A, Qt::ControlModifier);
    click(2, kSat, {}, Qt::RightButton);
    EXPECT_FALSE(close_menu().contains("Filter Sats"));
    // Everything shown is selected and gets deleted, in both epochs. The hidden G03 is not touched
    // and is what the second epoch keeps.
    context_command(2, kSat, "Delete Sat");
    context_command(2, kSat, "Display All Sats");
    EXPECT_EQ(grid().model()->rowCount(), 6);
    EXPECT_THAT(satellites_of(save().epochs.at(1)), ElementsAre(3));
}

TEST_F(ViewsTest, ColumnsFollowTheObservablesAndCanBeHidden) {
    SampleFile sample(100, 100);
    sample.header.set_observables({obs::OBS_CA, obs::OBS_P2}, {obs::OBS_L2_SQUARED}, {});
    show(sample.fill(), "Observations");
    EXPECT_EQ(grid().model()->headerData(12, Qt::Horizontal).toString(), "CarrierL2-sqrd");
    const std::vector<int> all = shown_columns();
    EXPECT_THAT(all, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 21, 25, 26, 27, 28, 29));

    column_command(kSat, "Display all Standard Columns");
    column_command(kCode, "Hide Column(s)");
    // The standard set leaves out columns 1, 2 and 6, and the command after it hides 9.
    EXPECT_THAT(shown_columns(), ElementsAre(3, 4, 5, 7, 8, 10, 13, 21, 25, 26, 27, 28, 29));
    column_command(kSat, "Display all Columns");
    EXPECT_EQ(shown_columns(), all);
}

TEST_F(ViewsTest, TheHeaderFormWritesBackWhatWasChanged) {
    SampleFile sample(86399, 86401);
    sample.header.point_number = "P001";
    sample.header.point_info = "on the roof";
    // A third has no exact decimal or binary form. The coordinates that are not edited must come
    // back bit for bit, not rounded to the text in the form.
    sample.header.position[0] += 1.0 / 3;
    // A carrier type without a name is shown as unknown and must survive the save unchanged.
    sample.header.carrier_types[3] = 9;
    show(sample.fill(), "Header");
    EXPECT_EQ(text(12, 2), "P001");
    EXPECT_EQ(text(45, 6), "<unknown>");
    EXPECT_TRUE(is_grey(45, 5));
    EXPECT_EQ(text(73, 1) + text(73, 2), "R033");

    // The field holds 17 characters, so the text is cut after "seventeen letters".
    type(13, 2, "seventeen letters and more");
    type(15, 4, "4919000");
    // The start moves from 86399 to 86400, one day into the week, so the first epoch is dropped on
    // saving.
    type(21, 2, "86400");
    EXPECT_EQ(text(21, 3) + ' ' + text(21, 4), "1999-03-08 00:00:00");
    choose_later_entry(26, 2, 2);
    toggle(31, 2);
    choose_later_entry(45, 4, 3);

    const support::ObsContent saved = save();
    EXPECT_THAT(saved.times(), ElementsAre(86400, 86401));
    // The number was given in the short field; saving moves it to the long one and empties the
    // other.
    EXPECT_EQ(saved.header.long_point_number.view(), "P001");
    EXPECT_TRUE(saved.header.point_number.empty());
    EXPECT_EQ(saved.header.point_code.view(), "seventeen letters");
    EXPECT_EQ(saved.header.point_info.view(), "on the roof");
    EXPECT_THAT(saved.header.position, ElementsAre(sample.header.position[0], sample.header.position[1], 4919000));
    EXPECT_EQ(saved.header.ident, 0x42);
    EXPECT_THAT(saved.header.carrier_types, ElementsAre(obs::OBS_P1, obs::OBS_L2_SQUARED, 0, 9));
}

TEST_F(ViewsTest, PositionsAndEventsAreEditedAndDeletedOneByOne) {
    SampleFile sample(100, 101);
    sample.event(obs::EVENT_NEW_POINT, 90).epoch(100).position(100).event(obs::EVENT_COMMENT, 100, "one");
    show(sample.event(obs::EVENT_COMMENT, 100, "two").epoch(101).event(obs::EVENT_COMMENT, 101, "three"),
         "Navigations");
    const support::ObsContent before = read_obs("day.obs");
    type(1, 8, "99");

    select("NewPoint");
    EXPECT_THAT(shown_columns(), ElementsAre(3, 4, 6, 7, 8, 9, 10, 11, 12, 13));
    type(1, 11, "1,75");
    choose_later_entry(1, 7, 1);

    select("Comment");
    EXPECT_THAT(shown_columns(), ElementsAre(3, 4, 6));
    type(1, 6, "a longer text");
    click(2, 4);
    click(3, 4, Qt::ShiftModifier);
    context_command(3, 4, "Delete Record");
    EXPECT_TRUE(is_grey(2, 6));

    const support::ObsContent saved = save();
    // The new point, epoch 100, its position, the first comment and epoch 101 remain; the comments
    // "two" and "three" are gone.
    ASSERT_EQ(saved.order, "EONEO");
    obs::NavRecord position = before.positions[0];
    // The expected record is the one read before with a single field changed, so the comparison
    // also catches damage to its neighbours.
    position.hdop = 99;
    EXPECT_EQ(saved.positions[0], position);
    obs::EventRecord point = before.events[0];
    // 1.75 is exact in a float, so comparing for equality is sound.
    point.hen[0] = 1.75F;
    point.init_type = 1;
    EXPECT_EQ(saved.events[0], point);
    EXPECT_EQ(saved.events[1].comment, "a longer text");
}

TEST_F(ViewsTest, TheErrorViewTellsWhereReadingFailed) {
    show(SampleFile(100, 101).epoch(100).bytes("garbage").epoch(101), "Errors");
    // The garbage lies between two whole epochs and must give one row, not one for each byte.
    ASSERT_EQ(grid().model()->rowCount(), 1);
    EXPECT_EQ(text(1, 1) + ' ' + text(1, 2), "1 576");
}

}  // namespace
}  // namespace editor
