// The cells and their look; what the user does with mouse and keyboard is in spread_sheet_input.cpp.
#include "editor/grid/spread_sheet.h"

#include <algorithm>

#include <QHeaderView>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOption>

#include "editor/grid/cell_delegate.h"

namespace editor {
namespace {

// In pixels.
constexpr int kCellPadding = 16;
constexpr int kRowPadding = 7;
/// Room for a check box, or for the buttons of a list's, a date's or a time's editor.
constexpr int kControlWidth = 24;

/// A pale selection leaves the text its own colour.
QColor pale_highlight(const QPalette& palette) {
    QColor color = palette.color(QPalette::Active, QPalette::Highlight);
    color.setAlphaF(0.15F);
    return color;
}

/// Keeps the row numbers clear of the cells beside them, which the style's own margin of a pixel or two does not. The
/// header sizes itself by it, so that it is as wide as the largest number needs.
class RowNumberStyle final : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize needed = QProxyStyle::sizeFromContents(type, option, size, widget);
        // Asks for a margin on both sides, each half as wide as a zero. drawControl takes the same
        // margins off again, so the two have to change together: with a zero 8 pixels wide, the
        // section grows by 8 and the label moves in by 4 from either edge.
        if (type == CT_HeaderSection && widget != nullptr) needed.rwidth() += 2 * margin(*widget);
        return needed;
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* label = qstyleoption_cast<const QStyleOptionHeader*>(option);
        // Whatever is not a header's label, or has no widget to measure by, is drawn as usual.
        if (element != CE_HeaderLabel || label == nullptr || widget == nullptr) {
            return QProxyStyle::drawControl(element, option, painter, widget);
        }
        QStyleOptionHeader inside = *label;
        inside.rect.adjust(margin(*widget), 0, -margin(*widget), 0);
        QProxyStyle::drawControl(element, &inside, painter, widget);
    }

private:
    static int margin(const QWidget& header) { return header.fontMetrics().horizontalAdvance(u'0') / 2; }
};

}  // namespace

CSpreadSheet::CSpreadSheet(QWidget* parent) : QTableView(parent), m_model(new GridModel(this)) {
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(ContiguousSelection);
    setWordWrap(false);
    // A user's edit is stored by the model directly and bypasses SetCellValueText, so the column
    // is fitted here. That comes before CellChanged.
    connect(m_model, &GridModel::edited, this, [this](int col, int row) {
        Fit(col, m_model->format(row, col), m_model->cell(row, col).value);
        Q_EMIT CellChanged(col, row);
    });

    QPalette colors = palette();
    colors.setColor(QPalette::Highlight, pale_highlight(colors));
    colors.setColor(QPalette::HighlightedText, colors.color(QPalette::Text));
    setPalette(colors);

    auto* row_numbers = new RowNumberStyle;
    row_numbers->setParent(this);  // outlives the header, which is an older child
    verticalHeader()->setStyle(row_numbers);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);
    // To paint a title, the header would ask of every row whether it is selected, and so fetch the whole file.
    horizontalHeader()->setSelectionModel(new QItemSelectionModel(m_model, this));
    WatchHeader(horizontalHeader());
    WatchHeader(verticalHeader());
}

void CSpreadSheet::SetColCount(int count) {
    m_model->set_columns(count);
    // One entry for each column, which Fit and Widen index without a check.
    m_fit.resize(count);
}

void CSpreadSheet::SetColumns(const std::vector<GridModel::Column>& columns) {
    SetColCount(static_cast<int>(columns.size()));
    for (int col = 1; const GridModel::Column& column : columns) {
        m_model->column(col) = column;
        // Widen never narrows, so a column that was there before keeps at least the width it had
        // been fitted to.
        Widen(col++, fontMetrics().horizontalAdvance(column.title));
    }
}

void CSpreadSheet::SetDataRowCount(int count) {
    m_model->set_rows(count, [this](int first, int needed) {
        // A query may come in the middle of the caller's own reading or writing.
        const QScopedValueRollback keep(m_at, Block());
        // The last member tells the direction of travel: after a query from row 65, one from row
        // 33 gets -1, and one from row 97 gets 1. A repeated query for the same page counts as
        // forward.
        RowRequest request{first, needed, first < m_lastQueried ? -1 : 1};
        m_lastQueried = first;
        Q_EMIT RowQuery(request);
    });
}

void CSpreadSheet::SetCommandCode(int code) {
    if (code != kRequery) return;
    // Dropping the rows is enough, as the repaint asks for those in view and so fetches them anew.
    // A grid without a source only repaints.
    m_model->drop_fetched_rows();
    viewport()->update();
}

// Turns the current address into a range that lies within the grid. In a grid of 10 rows, row 5
// without a block gives 5 to 5. Row 12 gives 12 to 10 and the title row 0 gives 1 to 0, both
// empty, so loops over them do nothing.
CSpreadSheet::Block CSpreadSheet::Target() const {
    const auto last = [this](int first, int block_last, int count) {
        if (first == kAll || (m_at.block && block_last == kAll)) return count;
        return std::min(m_at.block ? block_last : first, count);
    };
    return {std::max(m_at.col, 1), std::max(m_at.row, 1), last(m_at.col, m_at.last_col, m_model->columns()),
            last(m_at.row, m_at.last_row, m_model->rows())};
}

/// Of a block, only the rows that are held change: the others get their look when they are fetched.
template <class Change>
void CSpreadSheet::ChangeCells(const Change& change) {
    const Block target = Target();
    // Called for its side effect: a single row is fetched or created, because the loop below
    // passes over rows that are not held.
    if (target.row == target.last_row) m_model->cell(target.row, 1);
    auto& held = m_model->held_rows();
    for (auto row = held.lower_bound(target.row); row != held.end() && row->first <= target.last_row; ++row) {
        for (int col = target.col; col <= target.last_col; ++col) change(row->second[col - 1], col);
    }
    // A fetch can start in the middle of painting, when the view asks for data. Requesting another
    // repaint for each cell written then would paint the same rows again for nothing.
    if (!m_model->is_fetching()) viewport()->update();
}

template <class Change>
void CSpreadSheet::ChangeFormat(const Change& change) {
    // An address of all rows changes the columns' own formats. A cell that has been given its own
    // format keeps it.
    if (m_at.row == kAll) {
        for (int col = Target().col; col <= Target().last_col; ++col) change(m_model->column(col).format);
        return;
    }
    ChangeCells([&](Cell& cell, int col) {
        // Formats are shared and constant, so the cell gets a changed copy, and other holders of
        // the old one see no difference. A cell without a format starts from its column's.
        auto format = std::make_shared<CellFormat>(cell.format ? *cell.format : m_model->column(col).format);
        change(*format);
        cell.format = std::move(format);
    });
}

QString CSpreadSheet::GetText() const {
    // Row 0 stands for the column titles, here as in SetText.
    if (m_at.row == 0) return m_model->column(m_at.col).title;
    return m_model->format(m_at.row, m_at.col).text_of(GetCellValueText());
}

void CSpreadSheet::SetText(const QString& text) {
    // The text is converted once, by the format of the first column, and a block gets that one
    // value in all its cells.
    if (m_at.row != 0) return SetCellValueText(m_model->format(m_at.row, Target().col).value_of(text));
    m_model->column(m_at.col).title = text;
    Widen(m_at.col, fontMetrics().horizontalAdvance(text));
    horizontalHeader()->viewport()->update();
}

void CSpreadSheet::SetCellValueText(const QString& value) {
    ChangeCells([&](Cell& cell, int col) {
        cell.value = value;
        // From here on the cell is displayed, and can be edited unless its format is read-only.
        cell.written = true;
        Fit(col, cell.format ? *cell.format : m_model->column(col).format, value);
    });
}

void CSpreadSheet::SetForeColor(QRgb color) {
    ChangeCells([color](Cell& cell, int) { cell.color = color; });
}

void CSpreadSheet::SetCellFormat(const CellFormat& format) {
    // The format is replaced as a whole, so a text length or decimal character set earlier is
    // lost. Such details have to be set after the type.
    ChangeFormat([&](CellFormat& changed) { changed = format; });
}

void CSpreadSheet::SetCellType(CellType type) {
    SetCellFormat(CellFormat::of(type));
}

void CSpreadSheet::SetMaxTextLength(int length) {
    ChangeFormat([length](CellFormat& format) { format.max_length = length; });
}

void CSpreadSheet::SetDecimalChar(QChar character) {
    ChangeFormat([character](CellFormat& format) { format.decimal_char = character; });
}

void CSpreadSheet::Fit(int col, const CellFormat& format, const QString& value) {
    if (format.is_numeric()) {
        // Digits are all of one width, so only a longer number needs measuring.
        qsizetype& longest = m_fit[col - 1].longest_number;
        // After "-1,5" a value such as "12" is done here, without any measuring, which counts when
        // a whole page of rows is written.
        if (value.size() <= longest) return;
        longest = value.size();
        return Widen(col, static_cast<int>(longest) * fontMetrics().horizontalAdvance(u'0'));
    }
    // A bare check box needs no more room than the column has from its title.
    if (format.type == CellType::kCheckBox && format.choices.isEmpty()) return;

    QFont shown = font();
    // The model has headings drawn in bold, so they are measured in bold too.
    shown.setBold(format.type == CellType::kHeading);
    const QFontMetrics metrics(shown);
    int width = metrics.horizontalAdvance(printable(format.text_of(value)));
    // Every entry is measured, not just the current one, so that the column need not grow when the
    // user picks another. For a check box this is its caption.
    for (const QString& choice : format.choices) width = std::max(width, metrics.horizontalAdvance(choice));
    // Relies on the order of CellType: a list, a check box, a date and a time lie next to each
    // other in it.
    const bool has_control = format.type >= CellType::kList && format.type <= CellType::kTime;
    Widen(col, width + (has_control ? kControlWidth : 0));
}

// m_fit remembers the width last given here, which may differ from the real one once the user has
// dragged the column. Say 60 was given, the user made it 200, and a text of 80 arrives: it needs
// 96 with padding, and the maximum keeps 200. Had the user made it 30, it would become 96.
void CSpreadSheet::Widen(int col, int text_width) {
    int& width = m_fit[col - 1].width;
    if (text_width + kCellPadding <= width) return;
    // A width of 0 means that the column was not fitted yet, and what it has is the header's
    // default and no one's choice.
    const int by_user = width > 0 ? columnWidth(col - 1) : 0;
    width = std::max(text_width + kCellPadding, by_user);
    setColumnWidth(col - 1, width);
    // In compact form the size hint is the sum of these widths, so the layout has to ask for it
    // again.
    if (m_compact) updateGeometry();
}

void CSpreadSheet::SetColWidth(int col, double width) {
    // Forgets the earlier width and longest number, or Widen could not make the column narrower.
    // The new width, counted in digits, is only a start: longer contents still widen the column.
    m_fit.at(col - 1) = {};
    Widen(col, qRound(width * fontMetrics().horizontalAdvance(u'0')));
}

void CSpreadSheet::SetColumnHidden(bool hidden) {
    const Block target = Target();
    for (int col = target.col; col <= target.last_col; ++col) setColumnHidden(col - 1, hidden);
}

void CSpreadSheet::SetFirstVisibleCol(int col) {
    // Kept as well as applied, because showEvent repeats the scrolling once the grid has its size.
    m_firstVisibleCol = col;
    int shown_before = 0;
    // The scroll position counts shown columns only: for column 5 with 2 and 3 hidden it is 2.
    for (int before = 0; before < col - 1; ++before) shown_before += isColumnHidden(before) ? 0 : 1;
    // Brings the scroll bar's range up to date; setValue would be cut off at the old one.
    updateGeometries();
    horizontalScrollBar()->setValue(shown_before);
}

void CSpreadSheet::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // Only now is there a width to scroll in, and a cursor gives commands something to work on.
    if (currentIndex().isValid() || m_compact) return;
    int col = m_firstVisibleCol - 1;
    while (isColumnHidden(col)) ++col;
    // Goes to the selection model with NoUpdate, so the cell becomes current without being
    // selected.
    selectionModel()->setCurrentIndex(m_model->index(0, col), QItemSelectionModel::NoUpdate);
    SetFirstVisibleCol(m_firstVisibleCol);
}

void CSpreadSheet::SetRowHidden(bool hidden) {
    const Block target = Target();
    // Rows in the block take the new state and the rest repeat their present one, so that earlier
    // hiding is not undone.
    FilterRows(
        [&](int row) { return !(row >= target.row && row <= target.last_row ? hidden : m_model->is_hidden(row)); });
}

int CSpreadSheet::TopRow() const {
    // Without a row at the top edge, as in an empty grid, the answer is row 1.
    return rowAt(0) < 0 ? 1 : m_model->row_of(rowAt(0));
}

void CSpreadSheet::ScrollToRow(int row) {
    // A hidden row leads to the next one shown, and a row behind the last one shown to that last
    // one.
    const int index_row = std::min(m_model->index_row_of(row), m_model->rowCount() - 1);
    // Moving the cursor may scroll sideways to bring its cell into view, so the position is put
    // back at the end.
    const int left = horizontalScrollBar()->value();
    updateGeometries();
    // The cursor goes to the leftmost column in view. Before the grid is shown, only the scroll
    // bar is set.
    if (isVisible()) setCurrentIndex(m_model->index(index_row, std::max(columnAt(0), 0)));
    verticalScrollBar()->setValue(index_row);
    horizontalScrollBar()->setValue(left);
}

// Turns the grid into a form control that is as large as its cells and does not scroll. To be
// called once, as each call adds another connection to the click.
void CSpreadSheet::SetCompact() {
    m_compact = true;
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setSelectionMode(NoSelection);
    setTabKeyNavigation(false);
    // With selection switched off, a single click opens the editor. The model's flags still decide
    // whether the cell can be edited.
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& cell) { edit(cell, AllEditTriggers, nullptr); });
}

QSize CSpreadSheet::sizeHint() const {
    if (!m_compact) return QTableView::sizeHint();
    int width = 0;
    for (const ColumnFit& column : m_fit) width += column.width;
    // A hidden header still reports a height, so it has to be left out explicitly. The vertical
    // header is different: its length is the height of all shown rows, and it is needed even
    // though that header is hidden.
    const int titles = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    return QSize(width, titles + verticalHeader()->length()) + 2 * QSize(frameWidth(), frameWidth());
}

}  // namespace editor
