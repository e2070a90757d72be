/*
 * Converts between the value that a cell stores and the text that the user sees, as the cell's
 * format directs, and builds the formats themselves. For lists, dates and times, text_of and
 * value_of undo each other on valid input; the other types pass through unchanged.
 */
#include "editor/grid/cell.h"

#include <utility>

#include <QDate>
#include <QTime>

namespace editor {

CellFormat CellFormat::of(CellType type, QStringList choices) {
    CellFormat format;
    format.type = type;
    format.read_only = type == CellType::kLabel || type == CellType::kHeading;
    format.choices = std::move(choices);
    return format;
}

CellFormat CellFormat::text(int max_length) {
    CellFormat format;
    format.max_length = max_length;
    return format;
}

CellFormat CellFormat::fixed() const {
    CellFormat format = *this;
    format.read_only = true;
    return format;
}

QString CellFormat::text_of(const QString& value) const {
    switch (type) {
        // A stored index that the list has no entry for is shown as the number that it is.
        case CellType::kList: return choices.value(value.toInt(), value);
        // "03152024" is shown as "2024-03-15". A value that does not parse gives an invalid date,
        // whose text is empty, so the cell looks blank.
        case CellType::kDate: return QDate::fromString(value, kDateDigits).toString(kDateShown);
        case CellType::kTime: return QTime::fromString(value, kTimeDigits).toString(kTimeShown);
        default: return value;
    }
}

QString CellFormat::value_of(const QString& text) const {
    switch (type) {
        // A text that is not in the list gives "-1", which text_of then shows as it stands. Of
        // equal entries the first one wins.
        case CellType::kList: return QString::number(choices.indexOf(text));
        case CellType::kDate: return QDate::fromString(text, kDateShown).toString(kDateDigits);
        case CellType::kTime: return QTime::fromString(text, kTimeShown).toString(kTimeDigits);
        default: return text;
    }
}

QString printable(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) {
            shown += QString::asprintf("\\x%02X", c.unicode());
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace editor
