#pragma once

#include <limits>
#include <memory>

#include <QColor>
#include <QStringList>

namespace editor {

/// Stands for the palette's text colour, which is black unless the desktop is dark.
inline constexpr QRgb kNormalColor = 0;
inline constexpr QRgb kDeletedColor = 0xBBBBBB;

inline constexpr const char* kDateShown = "yyyy-MM-dd";
inline constexpr const char* kDateDigits = "MMddyyyy";
inline constexpr const char* kTimeShown = "HH:mm:ss";
inline constexpr const char* kTimeDigits = "HHmmss";

/// A cell's value is a text: the number or text itself, a list's index, a check box's "1" or "0", or the digits of a
/// date or a time.
enum class CellType { kNumber = 2, kInteger = 3, kText = 4, kList, kCheckBox, kDate, kTime, kLabel, kHeading };

struct CellFormat {
    static CellFormat of(CellType type, QStringList choices = {});
    static CellFormat text(int max_length);
    /// The same, but only to be looked at.
    CellFormat fixed() const;

    bool is_numeric() const { return type == CellType::kNumber || type == CellType::kInteger; }

    /// What the user sees of a value.
    QString text_of(const QString& value) const;
    QString value_of(const QString& text) const;

    CellType type = CellType::kText;
    bool read_only = false;
    int max_length = std::numeric_limits<short>::max();
    QStringList choices;  ///< the entries of a list, or the caption of a check box

    // What may be typed into a numeric cell.
    QChar decimal_char = u',';
    int decimals = std::numeric_limits<short>::max();
    double minimum = std::numeric_limits<double>::lowest();
    double maximum = std::numeric_limits<double>::max();
};

/// Spells control characters out, as \x01: some text fields hold plain bytes.
QString printable(const QString& text);

struct Cell {
    QString value;
    bool written = false;  ///< a cell that never got a value is blank and cannot be edited
    QRgb color = kNormalColor;
    std::shared_ptr<const CellFormat> format;  ///< null takes the column's
};

}  // namespace editor
