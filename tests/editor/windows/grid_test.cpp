/*
 * Tests the grid: how values are turned into cell text and back, how input is limited, how row
 * numbers are drawn and how rows are fetched on demand. The cell functions take a column and work
 * on a sheet's current row, so SetCurrentRow comes first; a field is used as a single cell in
 * column 1.
 */
#include <QHeaderView>

#include "editor/grid/cell_values.h"
#include "editor/grid/spread_field.h"
#include "editor/windows/user.h"

namespace editor {
namespace {

class GridTest : public User {
protected:
    GridTest() { field.CreateText(200); }

    CSpreadField field;
};

TEST_F(GridTest, ValuesAreWrittenWithADecimalCommaAndSatellitesByName) {
    // Numbers that are too large are cut to 999999999999,999 of either sign. Satellite 37 is the
    // last that is shown with G; 38 starts the R names at 1.
    const std::pair<double, const char*> numbers[] = {
        {1234.5, "1234,500000"}, {-0.25, "-0,250000"}, {2e15, "999999999999,999"}, {-1e15, "-999999999999,999"}};
    for (const auto& [number, shown] : numbers) {
        SetCellDouble(field, 1, number);
        EXPECT_EQ(field.GetText(), shown);
    }
    for (const auto& [satellite, name] : {std::pair{5, "G05"}, {37, "G37"}, {38, "R01"}}) {
        SetCellSatName(field, 1, satellite);
        EXPECT_EQ(field.GetText(), name);
    }
}

TEST_F(GridTest, ValuesAreReadAsTheUserLeftThem) {
    // A second comma ends the number, so 1,2,3 gives 1.2, and text without a number gives 0.
    for (const auto& [typed, number] :
         {std::pair{"12,5", 12.5}, {"12.5", 12.5}, {",5", 0.5}, {"1,2,3", 1.2}, {"x", 0}}) {
        field.SetText(typed);
        EXPECT_EQ(GetCellDouble(field, 1), number) << typed;
    }
    for (const auto& [typed, satellite] : {std::pair{" R01 ", 38}, {"X07", 7}, {"", 0}}) {
        field.SetText(typed);
        EXPECT_EQ(GetCellSatName(field, 1), satellite) << typed;
    }
    // A value too large for the type wraps: 70000 - 65536 = 4464.
    field.SetText("70000");
    std::uint16_t narrow = 0;
    ReadCell(field, 1, narrow);
    EXPECT_EQ(narrow, 4464);

    field.SetText(QString(128, u'x'));
    for (const auto& [length, expected] : {std::pair{3, "xxx"}, {0, ""}, {-1, ""}}) {
        std::string read = "old";
        ReadCell(field, 1, read, length);
        EXPECT_EQ(read, expected);
    }
}

TEST_F(GridTest, ATimeJustBeforeAMinuteOrMidnightIsRoundedIntoIt) {
    constexpr double kWeek1000 = 1000 * 604800.0;
    CSpreadSheet sheet;
    sheet.SetColCount(2);
    sheet.SetRowCount(1);
    sheet.SetCurrentRow(1);
    // Rounding has to carry: 3659.9 is 1:00:59.9 and becomes 1:01:00, not 1:00:60, and 86399.5
    // runs on into the next day.
    for (const auto& [seconds, shown] : {std::pair{3659.4, 3659}, {3659.9, 3660}, {86399.5, 86400}}) {
        SetCellDateTime(sheet, 1, kWeek1000 + seconds);
        EXPECT_EQ(GetCellDateTime(sheet, 1) - kWeek1000, shown) << seconds;
    }
}

TEST_F(GridTest, ANumberFieldTakesOnlyNumbersWithinItsLimits) {
    field.CreateNumber(2, 0, 100);
    field.show();
    // The x is ignored and the third decimal dropped, not rounded. 101 is refused as a whole, so
    // the value of the first round is still there; the order of the two matters.
    for (const char* typed : {"x12.345", "101"}) {
        begin_typing(field, 1, 1, typed);
        field.CommitEdit();
        EXPECT_EQ(field.GetText(), "12,34");
    }
}

TEST_F(GridTest, RowNumbersKeepClearOfTheCellsBesideThem) {
    CSpreadSheet sheet;
    sheet.SetColCount(2);
    sheet.SetDataRowCount(676080);
    sheet.show();
    QTest::keyClick(&sheet, Qt::Key_End, Qt::ControlModifier);  // the current row's number is bold
    QHeaderView& numbers = *sheet.verticalHeader();
    const int last = numbers.count() - 1;
    const QImage shown =
        numbers.grab({0, numbers.sectionViewportPosition(last), numbers.width(), numbers.sectionSize(last)}).toImage();
    // A pixel darker than mid-grey counts as ink, and half a digit's width has to stay free of it
    // on both sides.
    int first_ink = shown.width();
    int last_ink = -1;
    for (int x = 0; x < shown.width(); ++x) {
        for (int y = 0; y < shown.height(); ++y) {
            if (qGray(shown.pixel(x, y)) >= 128) continue;
            first_ink = std::min(first_ink, x);
            last_ink = x;
        }
    }
    const int half_a_digit = sheet.fontMetrics().horizontalAdvance(u'0') / 2;
    EXPECT_GE(first_ink, half_a_digit);
    EXPECT_LT(last_ink, shown.width() - half_a_digit);
}

TEST_F(GridTest, AsksOnlyForTheRowsItShowsAndForgetsOldOnes) {
    CSpreadSheet sheet;
    int asked = 0;
    // The sheet fetches its rows through this signal. Each row gets its own number as its value,
    // by which the checks below recognise it.
    QObject::connect(&sheet, &CSpreadSheet::RowQuery, [&](RowRequest& request) {
        asked += request.rows_needed;
        for (int row = request.first_row; row < request.first_row + request.rows_needed; ++row) {
            sheet.SetCurrentRow(row);
            SetCellInt(sheet, 1, row);
        }
    });
    sheet.SetColCount(2);
    sheet.SetDataRowCount(100000);
    sheet.show();
    QTest::keyClick(&sheet, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&sheet, Qt::Key_X);  // into a cell that cannot be edited
    QTest::keyClick(&sheet, Qt::Key_A, Qt::ControlModifier);
    sheet.grab();
    EXPECT_LT(asked, 300);

    sheet.SetCurrentRow(2);
    sheet.SetRowHidden(true);
    EXPECT_TRUE(sheet.GetRowHidden());
    // Model rows count from 0 and leave out the hidden row 2, so model row 1 is sheet row 3. After
    // 9999 rows have been read, fewer than 2000 may still be held.
    for (int row = 1; row < 10000; ++row) ASSERT_EQ(sheet.model()->index(row, 0).data().toInt(), row + 2);
    EXPECT_LT(static_cast<GridModel*>(sheet.model())->held_rows().size(), 2000);
}

}  // namespace
}  // namespace editor
