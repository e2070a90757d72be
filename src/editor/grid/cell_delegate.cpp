/*
 * Draws grid cells and runs their editing, with the cell's format deciding both. An edit passes
 * through createEditor, which picks a widget for the cell's type, setEditorData, which fills it
 * from the stored value, and setModelData, which writes it back in the stored form. A check box
 * without a caption is drawn in the middle of its cell, and mouse events are given the same
 * shifted rectangle. Indexes have to belong to a GridModel, because the format is fetched through
 * an unchecked cast.
 */
#include "editor/grid/cell_delegate.h"

#include <algorithm>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "editor/grid/grid_model.h"
#include "io/text_reader.h"

namespace editor {
namespace {

const CellFormat& format_at(const QModelIndex& index) {
    return static_cast<const GridModel*>(index.model())->format(index);
}

QLineEdit* make_line_edit(const CellFormat& format, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setMaxLength(format.max_length);
    if (format.is_numeric()) {
        // Every part is optional, so that a half-typed number such as "-" or "1e" can stand while
        // the user goes on. With 2 decimals, "-12,34" and "1.5e3" are accepted and "1,234" is not.
        // An integer takes only a sign and digits.
        const QString fraction = QString(R"(([.,]\d{0,%1})?([eE][-+]?\d*)?)").arg(format.decimals);
        const QRegularExpression pattern(R"([-+]?\d*)" + (format.type == CellType::kNumber ? fraction : QString()));
        edit->setValidator(new QRegularExpressionValidator(pattern, edit));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return edit;
}

QDateTimeEdit* make_calendar_edit(const char* shown, QWidget* parent) {
    auto* edit = new QDateTimeEdit(parent);
    edit->setTimeSpec(Qt::UTC);  // GPS time has no hour that summer time skips
    edit->setDisplayFormat(shown);
    return edit;
}

bool is_bare_check_box(const QModelIndex& index) {
    return format_at(index).type == CellType::kCheckBox && format_at(index).choices.isEmpty();
}

/// Qt puts a check box at the left of its cell, so the cell is narrowed to bring it under its column's title.
QStyleOptionViewItem centred(QStyleOptionViewItem option) {
    // A cell 100 wide and 20 high gets a margin of 40 on both sides, which leaves a square of 20
    // in the middle. In a cell narrower than it is high the margin stays 0.
    const int margin = std::max(0, (option.rect.width() - option.rect.height()) / 2);
    option.rect.adjust(margin, 0, -margin, 0);
    return option;
}

}  // namespace

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!is_bare_check_box(index)) return QStyledItemDelegate::paint(painter, option, index);
    // The first pass covers the whole cell with its background and selection, since the second one
    // reaches only the narrowed rectangle. The second goes without the selected and focus states,
    // or a translucent highlight would be laid twice behind the box.
    option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &option, painter, option.widget);
    QStyleOptionViewItem box = centred(option);
    box.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(painter, box, index);
}

bool CellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
    // The base class looks for the click where it would draw the box, so this has to narrow the
    // cell exactly as paint does.
    return QStyledItemDelegate::editorEvent(event, model, is_bare_check_box(index) ? centred(option) : option, index);
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                    const QModelIndex& index) const {
    const CellFormat& format = format_at(index);
    if (format.type == CellType::kDate) return make_calendar_edit(kDateShown, parent);
    if (format.type == CellType::kTime) return make_calendar_edit(kTimeShown, parent);
    if (format.type != CellType::kList) return make_line_edit(format, parent);

    auto* list = new QComboBox(parent);
    list->addItems(format.choices);
    auto* self = const_cast<CellDelegate*>(this);
    // Picking an entry stores it at once instead of when the editor closes. The activated signal
    // comes only from the user's choice, so filling the box in setEditorData commits nothing.
    connect(list, &QComboBox::activated, self, [self, list] { Q_EMIT self->commitData(list); });
    return list;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString value = index.data(Qt::EditRole).toString();
    switch (format_at(index).type) {
        case CellType::kDate:
            return static_cast<QDateTimeEdit*>(editor)->setDate(QDate::fromString(value, kDateDigits));
        case CellType::kTime:
            return static_cast<QDateTimeEdit*>(editor)->setTime(QTime::fromString(value, kTimeDigits));
        case CellType::kList: return static_cast<QComboBox*>(editor)->setCurrentIndex(value.toInt());
        // Besides showing the value, setText clears the modified flag, by which setModelData tells
        // whether the user typed anything.
        default: return static_cast<QLineEdit*>(editor)->setText(value);
    }
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const CellFormat& format = format_at(index);
    if (auto* calendar = qobject_cast<QDateTimeEdit*>(editor)) {
        // Takes in what was typed but not yet parsed; the date and time read next would otherwise
        // be the earlier ones.
        calendar->interpretText();
        model->setData(index, format.type == CellType::kDate ? calendar->date().toString(kDateDigits)
                                                             : calendar->time().toString(kTimeDigits));
    } else if (const auto* list = qobject_cast<QComboBox*>(editor)) {
        // A stored index without an entry leaves the box with no current item. Nothing is written
        // then, and the cell keeps its value.
        if (list->currentIndex() >= 0) model->setData(index, QString::number(list->currentIndex()));
    } else if (const auto* line = qobject_cast<QLineEdit*>(editor); line->isModified()) {
        QString text = line->text();
        if (format.is_numeric()) {
            // The replacement changes the text itself, so "1,5" and "1.5" are both "1.5" here and
            // both end up with the format's own decimal character. A number outside the limits is
            // dropped and the cell keeps its old value.
            const double number = io::to_double(text.replace(u',', u'.').toStdString());
            if (number < format.minimum || number > format.maximum) return;
            text.replace(u'.', format.decimal_char);
        }
        model->setData(index, text);
    }
}

void CellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // A row that was just deleted is still selected, and has to look deleted all the same. Its light grey would
    // vanish in the selection's colour.
    constexpr int kDarkerPercent = 150;
    // The base call above has already put the cell's own colour into the palette, so this has to
    // come after it.
    const QColor text = option->palette.text().color();
    const bool is_grey = text == QColor(kDeletedColor);
    option->palette.setColor(QPalette::HighlightedText, is_grey ? text.darker(kDarkerPercent) : text);
}

}  // namespace editor
