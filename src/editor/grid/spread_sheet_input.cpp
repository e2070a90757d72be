#include <QHeaderView>
#include <QKeyEvent>

#include "editor/grid/spread_sheet.h"

namespace editor {

void CSpreadSheet::WatchHeader(QHeaderView* header) {
    const Qt::Orientation orientation = header->orientation();
    // QTableView has made the selection by the time these are called.
    for (const auto signal : {&QHeaderView::sectionPressed, &QHeaderView::sectionEntered}) {
        connect(header, signal, this, [this, orientation] { m_whole = orientation; });
    }
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this, [this, header, orientation](QPoint point) {
        const int section = header->logicalIndexAt(point);
        if (section < 0) return;
        const bool is_row = orientation == Qt::Vertical;
        const QModelIndex cell = m_model->index(is_row ? section : 0, is_row ? 0 : section);
        if (!m_whole.testFlag(orientation) || !selectionModel()->isSelected(cell)) SelectWhole(orientation, section);
        Q_EMIT MouseDown(kRightButton, {}, header->mapTo(this, point));
    });
}

void CSpreadSheet::SelectWhole(Qt::Orientation header, int section) {
    CommitEdit();
    const bool is_row = header == Qt::Vertical;
    const QModelIndex cell = m_model->index(is_row ? section : 0, is_row ? 0 : section);
    selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect |
                                       (is_row ? QItemSelectionModel::Rows : QItemSelectionModel::Columns));
    m_whole = header;
}

void CSpreadSheet::selectAll() {
    QTableView::selectAll();
    m_whole = Qt::Horizontal | Qt::Vertical;
}

void CSpreadSheet::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    m_whole = {};
    QTableView::selectionChanged(selected, deselected);
}

CSpreadSheet::Block CSpreadSheet::Selection() const {
    QRect cells;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        cells |= QRect(range.left(), range.top(), range.width(), range.height());
    }
    if (cells.isEmpty() && currentIndex().isValid()) cells = QRect(currentIndex().column(), currentIndex().row(), 1, 1);

    Block block{kAll, kAll};
    if (cells.isEmpty()) return block;
    if (!m_whole.testFlag(Qt::Vertical)) {
        block.col = cells.left() + 1;
        block.last_col = cells.right() + 1;
    }
    if (!m_whole.testFlag(Qt::Horizontal)) {
        block.row = m_model->row_of(cells.top());
        block.last_row = m_model->row_of(cells.bottom());
    }
    return block;
}

void CSpreadSheet::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    Q_EMIT MouseDown(static_cast<int>(event->button()), event->modifiers(), viewport()->mapTo(this, event->pos()));
}

void CSpreadSheet::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() != QContextMenuEvent::Keyboard) return;
    Q_EMIT MouseDown(kRightButton, event->modifiers(), viewport()->mapTo(this, visualRect(currentIndex()).center()));
}

void CSpreadSheet::keyPressEvent(QKeyEvent* event) {
    // As in a spreadsheet, Ctrl+Space selects the column and Enter edits the cell.
    const bool is_enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (m_compact || state() == EditingState) return QTableView::keyPressEvent(event);
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier) {
        SelectWhole(Qt::Horizontal, currentIndex().column());
    } else if (!is_enter || !edit(currentIndex(), AllEditTriggers, nullptr)) {
        QTableView::keyPressEvent(event);
    }
}

bool CSpreadSheet::focusNextPrevChild(bool next) {
    if (!m_compact) return QTableView::focusNextPrevChild(next);
    const QModelIndex neighbour = currentIndex().siblingAtColumn(currentIndex().column() + (next ? 1 : -1));
    if (!neighbour.flags().testFlag(Qt::ItemIsEditable)) return QTableView::focusNextPrevChild(next);
    setCurrentIndex(neighbour);
    return true;
}

void CSpreadSheet::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    const bool by_tab = m_compact && (forward || hint == QAbstractItemDelegate::EditPreviousItem);
    QTableView::closeEditor(editor, by_tab ? QAbstractItemDelegate::NoHint : hint);
    if (by_tab) focusNextPrevChild(forward);
}

void CSpreadSheet::CommitEdit() {
    QWidget* editor = state() == EditingState ? indexWidget(currentIndex()) : nullptr;
    if (editor == nullptr) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

}  // namespace editor
