#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QAbstractTableModel>

#include "editor/grid/cell.h"

namespace editor {

/// The cells behind a CSpreadSheet. Rows and columns count from 1, hidden ones included; a QModelIndex counts from 0
/// and knows only the rows that are shown.
class GridModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Column {
        QString title;
        CellFormat format;
    };
    using Row = std::vector<Cell>;
    /// Asked to write `count` rows from `first` on.
    using RowSource = std::function<void(int first, int count)>;

    using QAbstractTableModel::QAbstractTableModel;

    int columns() const { return static_cast<int>(columns_.size()); }
    void set_columns(int count);
    Column& column(int col) { return columns_.at(col - 1); }

    int rows() const { return rows_; }
    /// With a source, rows are fetched when they are first needed, and only the recent ones are held.
    void set_rows(int count, RowSource source = {});
    void drop_fetched_rows();
    std::map<int, Row>& held_rows() { return held_; }
    bool is_fetching() const { return fetching_; }

    /// The reference lasts until the next call. A cell outside the grid is blank and forgets what it is given.
    Cell& cell(int row, int col) const;
    const CellFormat& format(int row, int col) const;
    const CellFormat& format(const QModelIndex& index) const { return format(row_of(index.row()), index.column() + 1); }

    /// Shows exactly the rows for which `is_shown` is true.
    template <class Predicate>
    void filter_rows(const Predicate& is_shown) {
        std::vector<int> shown;
        for (int row = 1; row <= rows_; ++row) {
            if (is_shown(row)) shown.push_back(row);
        }
        set_shown(std::move(shown));
    }
    bool is_hidden(int row) const;
    int row_of(int index_row) const { return shown_ ? shown_->at(index_row) : index_row + 1; }
    /// Of the first row from `row` on that is shown.
    int index_row_of(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns(); }
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    /// The user gave a cell another value.
    void edited(int col, int row);

private:
    void set_shown(std::vector<int> shown);
    void fetch_page_of(int row) const;

    std::vector<Column> columns_;
    int rows_ = 0;
    std::optional<std::vector<int>> shown_;  ///< ascending; nothing while no row is hidden
    RowSource source_;
    mutable std::map<int, Row> held_;
    mutable bool fetching_ = false;
    mutable Cell outside_;
};

}  // namespace editor
