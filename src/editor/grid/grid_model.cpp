/*
 * Holds the cells in a map from row number to row and serves them to the view. A row comes into
 * being when it is first asked for; with a source, that request first has a page of rows written
 * through the source. Nearly all access goes through cell(), so reading can fetch, which is why
 * the map is mutable. A filter is a sorted list of row numbers, which translates between the
 * view's rows and the grid's. User edits come in by setData and go out as the edited signal.
 */
#include "editor/grid/grid_model.h"

#include <algorithm>

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScopedValueRollback>

namespace editor {
namespace {

constexpr int kPageRows = 32;
constexpr std::size_t kMaxHeldRows = 1024;

Qt::Alignment alignment_of(const CellFormat& format) {
    return Qt::AlignVCenter | (format.is_numeric() ? Qt::AlignRight : Qt::AlignLeft);
}

QVariant heading_look(int role) {
    if (role == Qt::BackgroundRole) return QGuiApplication::palette().window();
    QFont font = QGuiApplication::font();
    font.setBold(true);
    return font;
}

}  // namespace

void GridModel::set_columns(int count) {
    beginResetModel();
    columns_.resize(count);
    // Held rows have to be as long as the list of columns, since cell() indexes them without a
    // check.
    for (auto& entry : held_) entry.second.resize(count);
    endResetModel();
}

void GridModel::set_rows(int count, RowSource source) {
    beginResetModel();
    rows_ = count;
    // The filter names rows of the old contents and would point past the end of a shorter grid.
    shown_.reset();
    source_ = std::move(source);
    held_.erase(held_.upper_bound(count), held_.end());
    drop_fetched_rows();
    endResetModel();
}

void GridModel::drop_fetched_rows() {
    // Without a source the held rows are the only copy of the data, so they stay.
    if (source_) held_.clear();
}

void GridModel::fetch_page_of(int row) const {
    // Everything goes at once, not just the oldest rows, so a Cell reference from before a fetch
    // may dangle after it.
    if (held_.size() >= kMaxHeldRows) held_.clear();
    // While this is set, cell() hands the source blank rows to fill instead of starting another
    // fetch.
    const QScopedValueRollback guard(fetching_, true);
    // Pages start at rows 1, 33, 65 and so on: row 40 gives 40 - 39 % 32 = 33. In a grid of 50
    // rows that page is cut to 18.
    const int first = row - (row - 1) % kPageRows;
    source_(first, std::min(kPageRows, rows_ - first + 1));
}

Cell& GridModel::cell(int row, int col) const {
    // The spare cell is blanked on each use, so what a caller wrote to it before is gone.
    if (row < 1 || row > rows_ || col < 1 || col > columns()) return outside_ = {};
    if (source_ && !fetching_ && !held_.contains(row)) fetch_page_of(row);
    // If the source wrote nothing for this row, a blank one is held in its place, and the row is
    // not asked for again until it is dropped.
    return held_.try_emplace(row, columns_.size()).first->second[col - 1];
}

const CellFormat& GridModel::format(int row, int col) const {
    const Cell& found = cell(row, col);
    return found.format ? *found.format : columns_.at(col - 1).format;
}

void GridModel::set_shown(std::vector<int> shown) {
    beginResetModel();
    shown_.reset();
    // A list of all rows is not kept, as no filter at all means the same and needs no searching.
    if (std::ssize(shown) < rows_) shown_ = std::move(shown);
    endResetModel();
}

bool GridModel::is_hidden(int row) const {
    return shown_ && !std::ranges::binary_search(*shown_, row);
}

int GridModel::index_row_of(int row) const {
    // With rows 2, 5 and 9 shown, row 6 gives 2, the place of row 9. Past the last shown row the
    // result equals the number of shown rows, which is no valid index, so the caller has to clamp
    // it.
    return shown_ ? static_cast<int>(std::ranges::lower_bound(*shown_, row) - shown_->begin()) : row - 1;
}

int GridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return shown_ ? static_cast<int>(shown_->size()) : rows_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // This may fetch the row. The call to cell below then finds it held, so the format's reference
    // stays good.
    const CellFormat& look = format(index);
    const Cell& shown = cell(row_of(index.row()), index.column() + 1);
    const bool is_box = look.type == CellType::kCheckBox;
    switch (role) {
        case Qt::DisplayRole:
            if (!shown.written) return {};
            return is_box ? look.choices.value(0) : printable(look.text_of(shown.value));
        case Qt::EditRole: return shown.value;
        case Qt::CheckStateRole:
            return is_box && shown.written ? QVariant(shown.value == u"1" ? Qt::Checked : Qt::Unchecked) : QVariant();
        case Qt::TextAlignmentRole: return alignment_of(look).toInt();
        case Qt::ForegroundRole: return shown.color == kNormalColor ? QVariant() : QColor(shown.color);
        case Qt::FontRole:
        case Qt::BackgroundRole: return look.type == CellType::kHeading ? heading_look(role) : QVariant();
        default: return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || (role != Qt::EditRole && role != Qt::CheckStateRole)) return false;
    const QString text = role == Qt::EditRole ? value.toString() : QString::number(value.toInt() == Qt::Checked);
    const int row = row_of(index.row());
    Cell& changed = cell(row, index.column() + 1);
    // Leaving a cell as it was is no edit: reading its rounded text back would change the value behind it.
    if (changed.value == text) return true;
    changed.value = text;
    Q_EMIT dataChanged(index, index);
    // Comes after the value is stored, so that a listener reads the new one. A listener may also
    // cause a fetch, so the cell's reference is not used past this point.
    Q_EMIT edited(index.column() + 1, row);
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section < 0 || section >= (orientation == Qt::Vertical ? rowCount() : columns())) return {};
    if (orientation == Qt::Vertical) {
        if (role == Qt::TextAlignmentRole) return (Qt::AlignVCenter | Qt::AlignRight).toInt();
        return role == Qt::DisplayRole ? QString::number(row_of(section)) : QVariant();
    }
    return role == Qt::DisplayRole ? columns_[section].title : QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return {};
    const Qt::ItemFlags plain = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const CellFormat& look = format(index);
    if (look.read_only || !cell(row_of(index.row()), index.column() + 1).written) return plain;
    return plain | (look.type == CellType::kCheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

}  // namespace editor
