/*
 * Draws a CField as a row of character cells and turns keys and clicks into calls on it. The field
 * holds text, value and caret; the control adds geometry, focus and painting. A key goes first to
 * the field, as a caret movement or a typed character, and what the field does not use moves the
 * focus or goes on to the parent. Dialogs reach the control by number and exchange its value
 * through DDX_FieldValue.
 */
#include "converter/dialogs/field_control.h"

#include <qdrawutil.h>

#include <utility>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "converter/dialogs/controls.h"
#include "converter/dialogs/widget_classes.h"
#include "converter/fields/beep.h"

namespace {

constexpr int kBorder = 2;
constexpr int kPadding = 2;  ///< above and below the text

/// The character that a key types; null when it types none, or is a shortcut.
QChar character_of(const QKeyEvent& key) {
    if (key.text().isEmpty() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) return {};
    // Escape, Enter and Backspace carry a control character as their text. It must not count as
    // typing.
    return key.text().front().category() == QChar::Other_Control ? QChar() : key.text().front();
}

}  // namespace

CFieldCtrl::CFieldCtrl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A beep that was set earlier stays.
    if (GetFieldBeep() == nullptr) SetFieldBeep(&QApplication::beep);
}

void CFieldCtrl::SetField(std::unique_ptr<CField> new_field) {
    field = std::move(new_field);
    // The preferred size comes from the mask of the field, so the layout has to ask again.
    updateGeometry();
    update();
}

QRect CFieldCtrl::CellRect(int position) const {
    // Cells are measured on the mask, not on the text, so they stay in place while characters
    // change. A cell spans the difference between two prefix widths, which leaves no gaps; past
    // the end of the mask, or without a field, its width is zero.
    const QString mask = field ? QString::fromLatin1(field->mask.data()) : QString();
    const QFontMetrics metrics = fontMetrics();
    const int left = metrics.horizontalAdvance(mask.left(position));
    const int right = metrics.horizontalAdvance(mask.left(position + 1));
    return {kBorder + left, (height() - metrics.height()) / 2, right - left, metrics.height()};
}

QSize CFieldCtrl::sizeHint() const {
    // The cell at kMaxLength begins where the last one ends, so its left edge is the border plus
    // the width of the mask.
    return {CellRect(CField::kMaxLength).left() + kBorder, fontMetrics().height() + 2 * (kBorder + kPadding)};
}

QSize CFieldCtrl::minimumSizeHint() const {
    return sizeHint();
}

void CFieldCtrl::Measure() {
    text_rect = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    caret_rect = CellRect(field ? field->caret : 0);
}

void CFieldCtrl::resizeEvent(QResizeEvent* /*event*/) {
    Measure();
}

bool CFieldCtrl::event(QEvent* event) {
    // A plain character is for the field, even where the window uses it as a shortcut.
    if (event->type() == QEvent::ShortcutOverride && !character_of(*static_cast<QKeyEvent*>(event)).isNull()) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void CFieldCtrl::focusInEvent(QFocusEvent* /*event*/) {
    focused = true;
    update();
    Q_EMIT focusGained();
}

void CFieldCtrl::focusOutEvent(QFocusEvent* /*event*/) {
    focused = false;
    update();
}

void CFieldCtrl::keyPressEvent(QKeyEvent* event) {
    // Both report whether the key was used, not whether the field changed, so a refused character
    // ends here too.
    if (field && (MoveCaret(*event) || TypeCharacter(*event))) return update();
    switch (event->key()) {
        // Up and Down return, since they are dealt with; the other keys break out and reach
        // ignore(), which passes them to the parent.
        case Qt::Key_Up: focusPreviousChild(); return;
        case Qt::Key_Down: focusNextChild(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: Q_EMIT okRequested(); break;
        case Qt::Key_Escape: Q_EMIT cancelRequested(); break;
        default: break;
    }
    event->ignore();
}

bool CFieldCtrl::MoveCaret(const QKeyEvent& key) {
    const bool by_part = key.modifiers().testFlag(Qt::ControlModifier);
    switch (key.key()) {
        case Qt::Key_Backspace:
        // Backspace moves the caret like Left and erases nothing.
        case Qt::Key_Left: by_part ? field->MoveToPart(field->current - 1) : field->MoveLeft(); return true;
        case Qt::Key_Right: by_part ? field->MoveToPart(field->current + 1) : field->MoveRight(); return true;
        case Qt::Key_Home: by_part ? field->MoveToPart(0) : field->MoveHome(); return true;
        case Qt::Key_End: field->MoveEnd(); return true;
        default: return false;
    }
}

bool CFieldCtrl::TypeCharacter(const QKeyEvent& key) {
    const QChar typed = character_of(key);
    if (typed.isNull()) return false;
    // What Latin-1 lacks becomes a zero byte, which every sub-part refuses.
    if (field->Type((key.modifiers().testFlag(Qt::ShiftModifier) ? typed : typed.toLower()).toLatin1()))
        Q_EMIT changed();
    return true;
}

void CFieldCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    for (int position = 0; field && position < CField::kMaxLength; ++position) {
        const QRect cell = CellRect(position);
        // Only x counts, so a click above or below the text works too. A cell of zero width has
        // right() one less than left() and is never hit; a click beside all cells leaves the caret
        // where it is.
        if (event->pos().x() >= cell.left() && event->pos().x() <= cell.right()) field->MoveTo(position);
    }
    update();
    setFocus(Qt::MouseFocusReason);
    Q_EMIT clicked();
}

void CFieldCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    Q_EMIT doubleClicked();
}

void CFieldCtrl::paintEvent(QPaintEvent* /*event*/) {
    // The caret moves without a resize, so its rectangle must be found anew before it is painted.
    Measure();
    QPainter painter(this);
    painter.fillRect(text_rect, isEnabled() ? palette().base() : palette().button());
    if (highlighted) painter.fillRect(text_rect.adjusted(1, 1, -1, -1), palette().highlight());

    painter.setPen(palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    const QString text = field ? QString::fromLatin1(field->text.data()) : QString();
    for (int position = 0; position < text.size(); ++position) {
        painter.drawText(CellRect(position), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text[position]);
    }
    qDrawWinPanel(&painter, rect(), palette(), true);

    if (!focused) return;
    // The difference with white inverts what is already drawn, so black on white turns to white on
    // black and the character stays readable. The caret must therefore come last.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.fillRect(caret_rect, Qt::white);
}

QWidget* FieldWndProc(QWidget* parent) {
    auto* control = new CFieldCtrl(parent);
    control->auto_delete = true;
    control->setAttribute(Qt::WA_DeleteOnClose);
    return control;
}

bool RegisterFieldClass(void* /*module*/) {
    return RegisterWidgetClass("field", FieldWndProc);
}

void DDX_FieldValue(CDataExchange& exchange, int id, double& value) {
    if (!exchange.saving) return SetFieldValue(exchange.dialog, id, value);
    const auto* control = GetDlgItem<CFieldCtrl>(exchange.dialog, id);
    // Without a control or a field the caller's value stays as it was.
    if (control != nullptr && control->field) value = control->field->value;
}

void SetFieldValue(QWidget& dialog, int id, double value) {
    auto* control = GetDlgItem<CFieldCtrl>(dialog, id);
    if (control == nullptr || !control->field) return;
    control->field->Format(value);
    control->update();
}
