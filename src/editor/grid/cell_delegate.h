/*
 * Overrides the steps that a view takes for one cell, from drawing it to storing an edit.
 */
#pragma once

#include <QStyledItemDelegate>

namespace editor {

/// Draws the cells of a GridModel and gives each type of cell its editor.
class CellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // setEditorData casts to the widget class chosen here without a check, so a new type of cell
    // has to be handled in both, and in setModelData.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The base class calls this before it draws, so colours set here reach each cell it paints.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace editor
