/*
 * Sets up a one-cell grid as an edit field for a number, an integer or a text, and writes values
 * to it by way of the cell functions. The constructor makes the single cell in compact form; a
 * Create function then has to give it a type and a width.
 */
#include "editor/grid/spread_field.h"

#include <algorithm>

#include <QHeaderView>

#include "editor/grid/cell_values.h"

namespace editor {
namespace {

// In digits.
constexpr int kNumberWidth = 10;
constexpr int kIntegerWidth = 8;
constexpr int kMaxTextLength = 70;

constexpr int kFieldHeight = 25;  // pixels

CellFormat ranged(CellType type, double minimum, double maximum) {
    CellFormat format = CellFormat::of(type);
    // The limits are tested when the edit is stored, not while typing: a number outside them is
    // dropped by the delegate.
    format.minimum = minimum;
    format.maximum = maximum;
    return format;
}

}  // namespace

CSpreadField::CSpreadField(QWidget* parent) : CSpreadSheet(parent) {
    SetColCount(1);
    SetRowCount(1);
    SetCompact();
    horizontalHeader()->hide();
}

void CSpreadField::Create(int width, const CellFormat& format) {
    SetColWidth(1, width);
    SetCellFormat(format);
    // Writing even an empty text marks the cell as written, without which the model would not let
    // it be edited.
    SetText({});
}

void CSpreadField::CreateNumber(int decimals, double minimum, double maximum) {
    CellFormat format = ranged(CellType::kNumber, minimum, maximum);
    format.decimals = decimals;
    Create(kNumberWidth, format);
    SetDecimalChar(u',');
}

void CSpreadField::CreateInteger(int minimum, int maximum) {
    Create(kIntegerWidth, ranged(CellType::kInteger, minimum, maximum));
}

void CSpreadField::CreateText(int length) {
    Create(length, CellFormat::text(std::min(length, kMaxTextLength)));
}

void CSpreadField::Write(std::string_view text, int length) {
    SetCellText(*this, 1, text, length);
}

void CSpreadField::Write(int value) {
    SetCellInt(*this, 1, value);
}

void CSpreadField::Write(double value) {
    SetCellDouble(*this, 1, value);
}

void CSpreadField::MoveOver(const QWidget& control) {
    // Only place and width come from the control; the height is fixed.
    Move(QRect(control.pos(), QSize(control.width(), kFieldHeight)));
}

}  // namespace editor
