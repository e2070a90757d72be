#pragma once

#include <array>
#include <concepts>
#include <string>
#include <string_view>

#include "editor/grid/spread_sheet.h"
#include "obs/fixed_text.h"

/// Moves values between a file's fields and the cells of a grid's current row. Numbers have a decimal comma whatever
/// the user's locale, though a point is read as well; texts are Latin-1.
namespace editor {

/// Six decimals; from 1e15 on, a row of nines.
void SetCellDouble(CSpreadSheet& grid, int col, double value);
/// At most `length` characters; all of them when it is below 1.
void SetCellText(CSpreadSheet& grid, int col, std::string_view text, int length = 0);
void SetCellInt(CSpreadSheet& grid, int col, std::int64_t value);
/// G01 to G37, then R01 and on.
void SetCellSatName(CSpreadSheet& grid, int col, int satellite);
/// The value of a check box, a list, a date or a time: see CellType.
void SetCellValue(CSpreadSheet& grid, int col, const QString& value);

// What does not parse gives 0.
int GetCellInt(CSpreadSheet& grid, int col);
double GetCellDouble(CSpreadSheet& grid, int col);
std::string GetCellString(CSpreadSheet& grid, int col);
int GetCellSatName(CSpreadSheet& grid, int col);
QString GetCellValue(CSpreadSheet& grid, int col);

/// Keeps the low bits of a number that is too wide.
template <std::integral Integer>
void ReadCell(CSpreadSheet& grid, int col, Integer& value) {
    value = static_cast<Integer>(GetCellInt(grid, col));
}
void ReadCell(CSpreadSheet& grid, int col, double& value);
void ReadCell(CSpreadSheet& grid, int col, float& value);
/// At most `length` characters. With 0, the whole text unless it is longer than 127, and then nothing.
void ReadCell(CSpreadSheet& grid, int col, std::string& text, int length);

/// A text that fills its field is stored without a NUL.
template <std::size_t N>
void ReadCell(CSpreadSheet& grid, int col, std::array<char, N>& field) {
    field = {};
    GetCellString(grid, col).copy(field.data(), N);
}
template <std::size_t N>
void ReadCell(CSpreadSheet& grid, int col, obs::FixedText<N>& field) {
    ReadCell(grid, col, field.bytes);
}

// The writer that suits a field's type.
void WriteCell(CSpreadSheet& grid, int col, std::integral auto value) {
    SetCellInt(grid, col, value);
}
void WriteCell(CSpreadSheet& grid, int col, std::floating_point auto value) {
    SetCellDouble(grid, col, value);
}
template <std::size_t N>
void WriteCell(CSpreadSheet& grid, int col, const std::array<char, N>& field) {
    SetCellText(grid, col, {field.data(), N});
}
template <std::size_t N>
void WriteCell(CSpreadSheet& grid, int col, const obs::FixedText<N>& field) {
    WriteCell(grid, col, field.bytes);
}

/// A date cell in `col` and a time cell behind it, from continuous GPS seconds.
void SetCellDateTime(CSpreadSheet& grid, int col, double gps_seconds);
double GetCellDateTime(CSpreadSheet& grid, int col);
/// A time cell as seconds since midnight.
int GetCellDuration(CSpreadSheet& grid, int col);

}  // namespace editor
