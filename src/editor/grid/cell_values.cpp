/*
 * Writes numbers, texts, satellite names and times into cells of the grid's current row, and reads
 * them back. Each function first makes its column the current one and leaves it so; the row is the
 * caller's to set beforehand. Numbers and names travel as displayed text through SetCellText and
 * GetCellString, while dates and times use the stored digits through SetCellValue and
 * GetCellValue.
 */
#include "editor/grid/cell_values.h"

#include <algorithm>
#include <cmath>

#include <QDate>
#include <QTime>

#include "base/time/gps_time.h"
#include "io/narrow.h"
#include "io/text.h"
#include "io/text_reader.h"
#include "obs/satellites.h"
#include "platform/format.h"

namespace editor {

void SetCellDouble(CSpreadSheet& grid, int col, double value) {
    constexpr double kHuge = 1e15;
    // Infinity ends here too. Without this limit, a fixed notation would spell a value such as
    // 1e300 out in some three hundred digits.
    if (std::abs(value) >= kHuge) return SetCellText(grid, col, value > 0 ? "999999999999,999" : "-999999999999,999");
    std::string text = platform::format("%lf", value);
    std::ranges::replace(text, '.', ',');
    SetCellText(grid, col, text);
}

void SetCellText(CSpreadSheet& grid, int col, std::string_view text, int length) {
    // A field padded with NULs ends at the first one. If there is none, find gives npos and substr
    // keeps the whole text.
    text = text.substr(0, text.find('\0'));
    if (length >= 1) text = text.substr(0, length);
    grid.SetCurrentCol(col);
    grid.SetText(QString::fromLatin1(text.data(), std::ssize(text)));
}

void SetCellInt(CSpreadSheet& grid, int col, std::int64_t value) {
    SetCellText(grid, col, std::to_string(value));
}

void SetCellSatName(CSpreadSheet& grid, int col, int satellite) {
    SetCellText(grid, col,
                platform::format(obs::is_glonass(satellite) ? "R%02d" : "G%02d", obs::satellite_in_system(satellite)));
}

void SetCellValue(CSpreadSheet& grid, int col, const QString& value) {
    grid.SetCurrentCol(col);
    grid.SetCellValueText(value);
}

int GetCellInt(CSpreadSheet& grid, int col) {
    return io::to_int(GetCellString(grid, col));
}

double GetCellDouble(CSpreadSheet& grid, int col) {
    std::string text = GetCellString(grid, col);
    if (const std::size_t comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    return io::to_double(text);
}

std::string GetCellString(CSpreadSheet& grid, int col) {
    grid.SetCurrentCol(col);
    return grid.GetText().toLatin1().toStdString();
}

int GetCellSatName(CSpreadSheet& grid, int col) {
    const std::string text = GetCellString(grid, col);
    const std::string_view name = io::trim(text);
    // The sum is made in double, where a huge number in the text cannot overflow before saturate
    // brings it into range. Only a leading R adds the offset; a name with another first letter
    // counts as it is.
    const double number = io::to_int(io::columns(name, 1));
    return io::saturate<int>(number + (name.starts_with('R') ? obs::kLastGpsSatellite : 0));
}

QString GetCellValue(CSpreadSheet& grid, int col) {
    grid.SetCurrentCol(col);
    return grid.GetCellValueText();
}

void ReadCell(CSpreadSheet& grid, int col, double& value) {
    value = GetCellDouble(grid, col);
}

void ReadCell(CSpreadSheet& grid, int col, float& value) {
    value = io::to_float(GetCellDouble(grid, col));
}

void ReadCell(CSpreadSheet& grid, int col, std::string& text, int length) {
    constexpr std::size_t kMaxWholeText = 127;
    text = GetCellString(grid, col);
    // A negative length gives an empty text as well: max stops it from turning into a huge
    // unsigned count.
    if (length != 0 || text.size() > kMaxWholeText) text = text.substr(0, std::max(length, 0));
}

void SetCellDateTime(CSpreadSheet& grid, int col, double gps_seconds) {
    constexpr double kRoundingStep = 0.001;
    // The formats are set on the class and not on one object, so they are set anew for each use.
    // They have to spell the same digits as kDateDigits and kTimeDigits, by which the cells are
    // read.
    tTime::set_dateformat("%m%d%Y");
    tTime::set_timeformat("%H%M%S");
    const tTime time(std::round(gps_seconds));  // the text alone would show 59.5 s as a second 60, which is no time
    SetCellValue(grid, col, QString::fromStdString(time.get_date(TT_DEFAULT, kRoundingStep)));
    SetCellValue(grid, col + 1, QString::fromStdString(time.get_time(TT_DEFAULT, kRoundingStep)));
}

double GetCellDateTime(CSpreadSheet& grid, int col) {
    const QDate date = QDate::fromString(GetCellValue(grid, col), kDateDigits);
    return tTime(date.year(), date.month(), date.day()).get_roguetime() + GetCellDuration(grid, col + 1);
}

int GetCellDuration(CSpreadSheet& grid, int col) {
    // "013000" gives 5400. An invalid time counts as 0, because secsTo returns 0 for it.
    return QTime(0, 0).secsTo(QTime::fromString(GetCellValue(grid, col), kTimeDigits));
}

}  // namespace editor
