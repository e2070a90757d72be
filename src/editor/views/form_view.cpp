/*
 * Shows the records of a file in a grid that asks for its rows as it needs them. RowQuery leads to
 * FillRows, which writes the cells through FillEach; a changed cell goes to OnCellChanged and is
 * then queried again. Conclude turns the outcome of an edit into a modified mark or a warning. The
 * grid is steered by its current cell and block mode, so the order of calls matters, and its rows
 * count from 1 while those here count from 0.
 */
#include "editor/views/form_view.h"

#include <algorithm>

#include <QMenu>
#include <QVBoxLayout>

#include "editor/dialogs/messages.h"
#include "editor/grid/cell_values.h"

namespace editor {
namespace {

constexpr int kMargin = 5;  // pixels
constexpr int kAll = CSpreadSheet::kAll;

// There is no default case, so a result without one of its own yields an empty reason.
const char* reason_of(EditResult refusal) {
    switch (refusal) {
        case EditResult::kBadSatellite: return "A satellite must be one of G01 to G37 or R01 to R27.";
        case EditResult::kBadValue: return "The value is too large to be stored.";
        case EditResult::kBadNumSats: return "NumSats must be from 1 to the number of satellites that the epoch holds.";
        case EditResult::kBadTime:
            return "An epoch must lie between the header's start and end, and one interval from its neighbours.";
        case EditResult::kBadCount: return "There can be at most 4 observables of a kind.";
        case EditResult::kLayoutInUse: return "The number of observables cannot change in a file that has epochs.";
        case EditResult::kTooFewChannels: return "The file has epochs that need more channels.";
        case EditResult::kIntervalTooLong:
            return "The file has epochs that are closer together. Use Split/Merge/Decimate to thin them out.";
        case EditResult::kDone: break;
    }
    return "";
}

}  // namespace

// The grid is a child of this widget and is deleted by it. The file is only referenced and must
// outlive the view.
CTestFormView0::CTestFormView0(CObsFile& file) : m_file(file), m_grid(*new CSpreadSheet(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(&m_grid);
    setFocusProxy(&m_grid);

    connect(&m_grid, &CSpreadSheet::RowQuery, this, &CTestFormView0::FillRows);
    connect(&m_grid, &CSpreadSheet::CellChanged, this, [this](int col, int row) {
        m_grid.SetCurrentRow(row);
        OnCellChanged(col, row);
        // Show what was stored, which need not be what was typed.
        m_grid.SetCommandCode(CSpreadSheet::kRequery);
    });
    connect(&m_grid, &CSpreadSheet::MouseDown, this, [this](int button, Qt::KeyboardModifiers, QPoint point) {
        if (button == CSpreadSheet::kRightButton) OnGridRightClick(point);
    });
}

void CTestFormView0::OnInitialUpdate() {
    m_grid.SetColCount(2);
    ShowRows(m_file.Index().records());
}

void CTestFormView0::FillRows(RowRequest& request) {
    // The names stand in the order of the alternatives of Record, because index() picks them. One
    // name too many does not compile, but one too few leaves a null pointer.
    constexpr std::array<const char*, std::variant_size_v<Record>> kKinds = {"ERROR", "obs", "nav", "event"};
    FillEach(request, [&](std::size_t row) {
        SetCellText(m_grid, 2, kKinds[m_file.ReadRecord(static_cast<RecordNumber>(row)).index()]);
    });
}

void CTestFormView0::ShowRows(std::size_t count) {
    // The grid counts rows in int, so rows beyond INT_MAX are not shown.
    m_rows = std::min<std::size_t>(count, INT_MAX);
    m_grid.SetDataRowCount(static_cast<int>(m_rows));
    m_grid.SetCurrentRow(1);
    GetCellValue(m_grid, 1);
}

// Stops when the request is met or the rows run out. With 120 rows, a request for 50 from row 101
// fills rows 100 to 119 counted from 0, loads 20 and reports the bottom.
void CTestFormView0::FillEach(RowRequest& request, const std::function<void(std::size_t)>& fill) {
    std::size_t row = request.first_row - 1;
    for (; request.rows_loaded < request.rows_needed && row < m_rows; ++row, ++request.rows_loaded) {
        m_grid.SetCurrentRow(static_cast<int>(row) + 1);
        fill(row);
    }
    // Also true when the request ends exactly on the last row.
    request.at_bottom = row >= m_rows;
}

void CTestFormView0::OnGridRightClick(QPoint point) {
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to outlive this call, and deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Column commands appear only when whole columns are selected. With the whole sheet selected
    // both values are kAll, and the row commands appear.
    if (m_grid.GetSelFirstRow() != kAll || m_grid.GetSelFirstCol() == kAll) {
        AddRowCommands(*menu);
    } else {
        menu->addAction("Hide Column(s)", this, &CTestFormView0::OnHideColumns);
        menu->addAction("Display all Columns", this, &CTestFormView0::OnDisplayAllColumns);
        menu->addAction("Display all Standard Columns", this, &CTestFormView0::OnStandardColumns);
    }
    menu->popup(m_grid.mapToGlobal(point));
}

void CTestFormView0::AddRowCommands(QMenu& menu) {
    menu.addAction("Delete Record", this, &CTestFormView0::OnDeleteRecord);
    menu.addAction("UnDelete Record", this, &CTestFormView0::OnUndeleteRecord);
}

void CTestFormView0::OnHideColumns() {
    HideColumns(m_grid.GetSelFirstCol(), m_grid.GetSelLastCol());
}

void CTestFormView0::OnStandardColumns() {
    m_allColumns = false;
    OnDisplayAllColumns();
}

void CTestFormView0::SetModified() {
    m_file.SetModified();
    Q_EMIT Modified();
}

void CTestFormView0::Conclude(EditResult result) {
    if (result == EditResult::kDone) return SetModified();
    show_warning_soon(this, QString("The value was not changed.\n") + reason_of(result));
}

// Turns the grid's inclusive rows, counted from 1, into a half-open range from 0: rows 3 to 5
// become {2, 5}. A selection of whole columns covers every row.
RowRange CTestFormView0::SelectedRows() const {
    const int first = m_grid.GetSelFirstRow();
    const int last = m_grid.GetSelLastRow();
    return {first == kAll ? 0 : static_cast<std::size_t>(first - 1),
            last == kAll ? m_rows : static_cast<std::size_t>(last)};
}

void CTestFormView0::ColorRows(RowRange rows, QRgb color, int first_col, int last_col) {
    m_grid.SetCurrentRow(static_cast<int>(rows.first) + 1);
    // The exclusive end from 0 equals the inclusive last row from 1, so only `first` needs the 1
    // added: {2, 5} colours rows 3 to 5.
    m_grid.SetBlockLastRow(static_cast<int>(rows.end));
    m_grid.SetCurrentCol(first_col);
    m_grid.SetBlockLastCol(last_col);
    m_grid.SetBlockMode(true);
    m_grid.SetForeColor(color);
    // Block mode must be left again, or later settings would go to the whole block too.
    m_grid.SetBlockMode(false);
}

void CTestFormView0::HideColumns(int first, int last, bool hidden) {
    m_grid.SetCurrentCol(first);
    m_grid.SetBlockLastCol(last);
    m_grid.SetBlockMode(true);
    m_grid.SetColumnHidden(hidden);
    m_grid.SetBlockMode(false);
}

// m_allColumns holds for one call: when false, the bookkeeping columns are hidden, and it is then
// set again. OnStandardColumns clears it just before asking for the columns.
void CTestFormView0::ApplyAllColumns(std::initializer_list<int> bookkeeping) {
    for (const int col : bookkeeping) HideColumns(col, col, !m_allColumns);
    if (m_allColumns) m_grid.SetFirstVisibleCol(1);
    m_allColumns = true;
}

}  // namespace editor
