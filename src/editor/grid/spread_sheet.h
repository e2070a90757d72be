#pragma once

#include <optional>
#include <vector>

#include <QTableView>

#include "editor/grid/grid_model.h"

namespace editor {

/// What a grid asks for with RowQuery, and the answer.
struct RowRequest {
    int first_row = 1;
    int rows_needed = 0;
    int direction = 1;  ///< 1 while the user moves down, -1 while up

    int rows_loaded = 0;
    bool at_top = false;
    bool at_bottom = false;
};

/// The grid of every view and dialog. Rows and columns count from 1, and row 0 holds the titles.
///
/// A cell is addressed by making it current, which has nothing to do with the user's cursor. Writes go to the current
/// cell or, in block mode, to the block from it to the last column and row. A current row or column of kAll stands for
/// all of them.
class CSpreadSheet : public QTableView {
    Q_OBJECT

public:
    static constexpr int kAll = -1;
    /// For SetCommandCode: drop the rows that are held and ask for them again.
    static constexpr int kRequery = 30;
    /// The button of MouseDown that opens context menus.
    static constexpr int kRightButton = Qt::RightButton;

    explicit CSpreadSheet(QWidget* parent = nullptr);

    /// Turns the grid into a row of input fields for a dialog: no scrolling, and Tab leads through it and out.
    void SetCompact();

    void SetColCount(int count);
    /// Sets the count, the titles and the formats at once.
    void SetColumns(const std::vector<GridModel::Column>& columns);
    /// For a grid that is filled at once.
    void SetRowCount(int count) { m_model->set_rows(count); }
    /// For a grid that is filled on demand, through RowQuery.
    void SetDataRowCount(int count);
    void SetCommandCode(int code);

    void SetCurrentCol(int col) { m_at.col = col; }
    void SetCurrentRow(int row) { m_at.row = row; }
    void SetBlockLastCol(int col) { m_at.last_col = col; }
    void SetBlockLastRow(int row) { m_at.last_row = row; }
    void SetBlockMode(bool on) { m_at.block = on; }

    /// What the user sees in the current cell.
    QString GetText() const;
    void SetText(const QString& text);
    /// The value behind it: see CellType.
    QString GetCellValueText() const { return m_model->cell(m_at.row, m_at.col).value; }
    void SetCellValueText(const QString& value);
    void SetForeColor(QRgb color);

    // With a current row of kAll, these set the format of the whole column.
    void SetCellFormat(const CellFormat& format);
    void SetCellType(CellType type);
    void SetMaxTextLength(int length);
    void SetDecimalChar(QChar character);

    /// In digits. A column also grows by itself to fit what is written into it.
    void SetColWidth(int col, double width);
    void SetColumnHidden(bool hidden);
    void SetFirstVisibleCol(int col);

    bool GetRowHidden() const { return m_model->is_hidden(m_at.row); }
    void SetRowHidden(bool hidden);
    /// Shows exactly the rows for which `is_shown` is true, in one pass.
    template <class Predicate>
    void FilterRows(const Predicate& is_shown) {
        const int top_row = TopRow();
        m_model->filter_rows(is_shown);
        ScrollToRow(top_row);
    }

    // The rows are kAll when whole columns are selected, and the columns when whole rows are.
    int GetSelFirstCol() const { return Selection().col; }
    int GetSelLastCol() const { return Selection().last_col; }
    int GetSelFirstRow() const { return Selection().row; }
    int GetSelLastRow() const { return Selection().last_row; }

    /// Takes what the user is typing as if Enter had been pressed.
    void CommitEdit();

    void selectAll() override;
    /// Does nothing: a key typed into a cell that cannot be edited would otherwise search, and fetch, every row.
    void keyboardSearch(const QString& /*keys*/) override {}
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return m_compact ? sizeHint() : QTableView::minimumSizeHint(); }

Q_SIGNALS:
    /// Connect it directly: the receiver writes the rows before it returns.
    void RowQuery(editor::RowRequest& request);
    void CellChanged(int col, int row);
    /// `point` is relative to the grid. The keyboard's menu key counts as the right button.
    void MouseDown(int button, Qt::KeyboardModifiers shift_state, QPoint point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    struct Block {
        int col = 1;
        int row = 1;
        int last_col = kAll;
        int last_row = kAll;
        bool block = false;
    };
    struct ColumnFit {
        int width = 0;  ///< pixels
        qsizetype longest_number = 0;
    };

    /// The cells that a write goes to, without any kAll.
    Block Target() const;
    template <class Change>
    void ChangeCells(const Change& change);
    template <class Change>
    void ChangeFormat(const Change& change);
    void Widen(int col, int text_width);
    void Fit(int col, const CellFormat& format, const QString& value);

    void WatchHeader(QHeaderView* header);
    void SelectWhole(Qt::Orientation header, int section);
    Block Selection() const;
    int TopRow() const;
    void ScrollToRow(int row);

    GridModel* m_model;
    Block m_at;
    std::vector<ColumnFit> m_fit;
    int m_firstVisibleCol = 1;
    int m_lastQueried = 0;
    Qt::Orientations m_whole;  ///< the headers through which the selection was made
    bool m_compact = false;
};

}  // namespace editor
