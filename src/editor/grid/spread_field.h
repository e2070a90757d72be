#pragma once

#include <string_view>

#include "editor/grid/spread_sheet.h"

namespace editor {

/// A grid of one cell that serves as an edit field. One of the Create functions gives it its type.
class CSpreadField : public CSpreadSheet {
public:
    explicit CSpreadField(QWidget* parent = nullptr);

    // Input beyond the limits is not taken.
    void CreateNumber(int decimals, double minimum, double maximum);
    void CreateInteger(int minimum, int maximum);
    void CreateText(int length);

    /// At most `length` characters; all of them when it is below 1.
    void Write(std::string_view text, int length);
    void Write(int value);
    void Write(double value);

    /// Covers another child of the field's parent.
    void MoveOver(const QWidget& control);
    void Move(const QRect& place) { setGeometry(place); }

private:
    void Create(int width, const CellFormat& format);
};

}  // namespace editor
