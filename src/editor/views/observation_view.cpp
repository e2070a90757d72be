/*
 * Shows the epochs of a file with a row for each satellite slot, and writes edited cells back. The
 * file's index leads from a row to its record, and the row's distance from the epoch's first row
 * gives the slot. Filling and editing share the column numbers and for_each_measurement, so that a
 * cell is read into the field it was shown from. Deletion marks and hidden satellites are kept by
 * the file, not the view; commands change them there and then have the grid query its rows again.
 */
#include "editor/views/observation_view.h"

#include <QMenu>
#include <QTimer>

#include "editor/dialogs/messages.h"
#include "editor/grid/cell_values.h"
#include "editor/views/observable_types.h"
#include "platform/trace.h"

namespace editor {
namespace {

using obs::kMaxObservables;

/// The check boxes of one carrier, and the bits of its flag byte that each stands for.
struct FlagBox {
    const char* title;
    std::uint8_t bits;
};
constexpr std::array<FlagBox, 5> kFlagBoxes = {
    {{"Bad data", obs::kNoPhase}, {"marked bad", 8}, {"1/2 cycle", 4}, {"invers", 2}, {"LLI prev", 1}}};
constexpr int kBoxes = kFlagBoxes.size();

// Counted from 1, in the order in which columns_for builds the columns; the two have to change
// together. Each block of observables has room for kMaxObservables, however many the file uses, so
// the numbers are the same for every file.
enum Column : int {
    kId = 1,
    kLength,
    kTime,
    kSite,
    kNumSats,
    kMaxTracked,
    kChannel,
    kSat,
    kCodes,
    kCarriers = kCodes + kMaxObservables,
    kDopplers = kCarriers + kMaxObservables,
    kSnrs = kDopplers + kMaxObservables,
    kFlags = kSnrs + kMaxObservables,
};

std::vector<GridModel::Column> columns_for(const obs::OBSERVATION_HEADER& header) {
    const CellFormat integer = CellFormat::of(CellType::kInteger);
    const CellFormat number = CellFormat::of(CellType::kNumber);
    std::vector<GridModel::Column> columns = {
        {"ID", CellFormat().fixed()}, {"Length", integer.fixed()},
        {"RecTime", number},          {"Site", CellFormat::text(sizeof obs::ObsRecord::site)},
        {"NumSats", integer},         {"MaxTracked", integer.fixed()},
        {"Channel", integer},         {"Sat", {}}};
    const auto add_observables = [&](const QString& kind, const obs::TypeList& types) {
        for (const std::int8_t type : types) columns.push_back({observable_title(kind, type), number});
    };
    add_observables("Code", header.code_types);
    add_observables("Carrier", header.carrier_types);
    add_observables("Doppler", header.doppler_types);
    for (int i = 1; i <= kMaxObservables; ++i) columns.push_back({QString("SNR%1").arg(i), integer});
    // Five boxes per carrier, carrier by carrier. Column kFlags + 7 is thus carrier 7 / 5 = 1 and
    // box 7 % 5 = 2, "L2-1/2 cycle".
    for (const QString carrier : {"L1-", "L2-", "3-", "4-"}) {
        for (const FlagBox& box : kFlagBoxes) {
            columns.push_back({carrier + box.title, CellFormat::of(CellType::kCheckBox)});
        }
    }
    return columns;
}

/// Calls `visit` with the column and the field of each measurement that the slot stores.
template <class Slot, class Visit>
void for_each_measurement(Slot& slot, const obs::SlotLayout& layout, const Visit& visit) {
    for (int i = 0; i < layout.num_code; ++i) visit(kCodes + i, slot.code[i]);
    for (int i = 0; i < layout.num_carrier; ++i) visit(kCarriers + i, slot.carrier[i]);
    for (int i = 0; i < layout.num_doppler; ++i) visit(kDopplers + i, slot.doppler[i]);
    // Signal strengths go with the carriers, so their number is num_carrier as well.
    for (int i = 0; i < layout.num_carrier; ++i) visit(kSnrs + i, slot.snr[i]);
}

/// "Bad data" takes the whole byte: while it is checked, the other boxes stay blank, and cannot be checked.
bool is_shown(std::uint8_t flags, const FlagBox& box) {
    return flags != obs::kNoPhase || box.bits == obs::kNoPhase;
}

// "Bad data" is compared with the whole byte, since a single bit in common with it does not make
// the phase bad.
bool is_checked(std::uint8_t flags, const FlagBox& box) {
    return box.bits == obs::kNoPhase ? flags == obs::kNoPhase : (flags & box.bits) != 0;
}

// With flags 5, checking "marked bad" gives 5 | 8 = 13, and unchecking "1/2 cycle" gives 5 & ~4 =
// 1. Unchecking "Bad data" on a byte that equals kNoPhase leaves 0.
std::uint8_t with_box(std::uint8_t flags, const FlagBox& box, bool checked) {
    return static_cast<std::uint8_t>(checked ? flags | box.bits : flags & ~box.bits);
}

}  // namespace

void CObsRecView::OnInitialUpdate() {
    m_grid.SetColumns(columns_for(m_file.Header()));
    ShowRows(m_file.Index().rows());
    // The file may already have hidden satellites, so the filter is applied to a new view as well.
    ApplyFilter();
    OnDisplayAllColumns();
    m_grid.SetFirstVisibleCol(kTime);
}

void CObsRecView::FillRows(RowRequest& request) {
    platform::trace("ON QUERY Row=%d, needed=%d, dir=%d\n", request.first_row, request.rows_needed, request.direction);
    RowRange epoch_rows;
    Record record;
    FillEach(request, [&](std::size_t row) {
        // Reads a record once per epoch: eight rows of one epoch cost one read. The test looks
        // forward only, so it depends on the rows of a request coming in ascending order.
        if (row >= epoch_rows.end) {
            epoch_rows = m_file.Index().epoch_rows(row);
            record = m_file.ReadRecord(m_file.Index().m_satObsRecords[row]);
        }
        if (const auto* epoch = std::get_if<Epoch>(&record)) return FillRow(row, epoch_rows, *epoch);
        SetCellText(m_grid, kTime, "ERROR");
    });
}

void CObsRecView::FillRow(std::size_t row, RowRange epoch_rows, const Epoch& epoch) {
    const obs::ObsRecord& record = epoch.record;
    // The epoch's own values move down to the first row that the filter leaves. If an epoch starts
    // at row 10 and rows 10 and 11 are hidden, row 12 gets them.
    std::size_t first_shown = epoch_rows.first;
    while (first_shown < row && !m_file.IsRowShown(first_shown)) ++first_shown;
    if (row == first_shown) {
        SetCellText(m_grid, kId, "OR");
        // Follows from the number of satellites in use, not from the capacity, and so the column
        // is fixed.
        SetCellInt(m_grid, kLength, obs::ObsRecord::kHeadSize + epoch.num_sats * record.layout.size());
        SetCellDouble(m_grid, kTime, record.time);
        WriteCell(m_grid, kSite, record.site);
        SetCellInt(m_grid, kNumSats, epoch.num_sats);
        SetCellInt(m_grid, kMaxTracked, record.capacity);
    }

    const auto slot_index = static_cast<int>(row - epoch_rows.first);
    const obs::ObsSlot& slot = record.slots[slot_index];
    // Shown with a sign: a stored byte of 255 appears as -1.
    SetCellInt(m_grid, kChannel, static_cast<std::int8_t>(slot.channel));
    SetCellSatName(m_grid, kSat, slot.satellite);
    for_each_measurement(slot, record.layout, [this](int col, auto value) { WriteCell(m_grid, col, value); });
    for (int box = 0; box < record.layout.num_carrier * kBoxes; ++box) {
        const std::uint8_t flags = slot.flags[box / kBoxes];
        const FlagBox& meaning = kFlagBoxes[box % kBoxes];
        // A box that is not shown is not written at all, which leaves its cell blank.
        if (is_shown(flags, meaning)) SetCellInt(m_grid, kFlags + box, is_checked(flags, meaning) ? 1 : 0);
    }

    if (m_file.IsRecordDeleted(m_file.Index().m_satObsRecords[row])) {
        ColorRows({row, row + 1}, kDeletedColor);
    } else if (m_file.IsSatObsDeleted(row) || slot_index >= epoch.num_sats) {
        ColorRows({row, row + 1}, kDeletedColor, kChannel, kFlags);
    }
}

void CObsRecView::OnCellChanged(int col, int row) {
    // The grid counts rows from 1, the file from 0.
    const auto at = static_cast<std::size_t>(row - 1);
    Record record = m_file.ReadRecord(m_file.Index().m_satObsRecords[at]);
    auto* epoch = std::get_if<Epoch>(&record);
    if (epoch == nullptr) return;
    obs::ObsSlot& slot = epoch->record.slots[at - m_file.Index().epoch_rows(at).first];

    // Called for every field but acts on the edited column alone, so the other fields keep the
    // precision they have in the record.
    const auto read = [&](int field_col, auto& field) {
        if (field_col == col) ReadCell(m_grid, col, field);
    };
    read(kTime, epoch->record.time);
    read(kSite, epoch->record.site);
    read(kNumSats, epoch->num_sats);
    read(kChannel, slot.channel);
    for_each_measurement(slot, epoch->record.layout, read);
    if (col == kSat) {
        const int satellite = GetCellSatName(m_grid, col);
        // A name that gives no valid satellite is stored as 0.
        slot.satellite = static_cast<std::uint8_t>(obs::is_satellite(satellite) ? satellite : 0);
    } else if (const int box = col - kFlags; box >= 0) {
        std::uint8_t& flags = slot.flags[box / kBoxes];
        flags = with_box(flags, kFlagBoxes[box % kBoxes], GetCellInt(m_grid, col) != 0);
    }
    Conclude(m_file.EditEpoch(at, *epoch));

    // The row now belongs to a filtered satellite, but cannot go while its editor is still closing.
    if (!m_file.IsRowShown(at)) QTimer::singleShot(0, this, &CObsRecView::ApplyFilter);
}

void CObsRecView::AddRowCommands(QMenu& menu) {
    menu.addAction("Delete Sat", this, &CObsRecView::OnDeleteSat);
    menu.addAction("UnDelete Sat", this, &CObsRecView::OnUndeleteSat);
    menu.addSeparator();
    CTestFormView0::AddRowCommands(menu);
    menu.addSeparator();
    QAction* filter = menu.addAction("Filter Sats", this, &CObsRecView::OnFilterSats);
    // Needs particular rows: a first row of kAll does not name any.
    filter->setEnabled(m_grid.GetSelFirstRow() != CSpreadSheet::kAll);
    menu.addAction("Display All Sats", this, &CObsRecView::OnDisplayAllSats);
}

void CObsRecView::OnDeleteRecord() {
    m_file.SetEpochsDeleted(SelectedRows(), true);
    // Deleting affects whole epochs, including rows outside the selection. Colouring the selected
    // rows, as the base does, would miss those, so the grid is filled again.
    m_grid.SetCommandCode(CSpreadSheet::kRequery);
    SetModified();
}

void CObsRecView::OnUndeleteRecord() {
    m_file.SetEpochsDeleted(SelectedRows(), false);
    m_grid.SetCommandCode(CSpreadSheet::kRequery);
}

void CObsRecView::OnDeleteSat() {
    m_file.SetSatObsDeleted(SelectedRows(), true);
    m_grid.SetCommandCode(CSpreadSheet::kRequery);
    SetModified();
}

void CObsRecView::OnUndeleteSat() {
    m_file.SetSatObsDeleted(SelectedRows(), false);
    m_grid.SetCommandCode(CSpreadSheet::kRequery);
}

void CObsRecView::OnFilterSats() {
    m_file.HideSatellites(SelectedRows());
    ApplyFilter();
}

void CObsRecView::OnDisplayAllSats() {
    m_file.ShowAllSatellites();
    ApplyFilter();
}

void CObsRecView::ApplyFilter() {
    const WaitCursor wait;
    // The first shown row of an epoch may change with the filter, and the epoch's values have to
    // move with it, so hiding rows is not enough.
    m_grid.SetCommandCode(CSpreadSheet::kRequery);
    m_grid.FilterRows([this](int row) { return m_file.IsRowShown(row - 1); });
}

void CObsRecView::OnDisplayAllColumns() {
    // Comes first, since it shows every column and would undo the hiding below.
    CTestFormView0::OnDisplayAllColumns();
    const obs::SlotLayout layout(m_file.Header());
    // Hides the unused end of each block. With two codes, columns 11 to kCarriers - 1 go; with a
    // full block the range is empty, its start one past its end.
    HideColumns(kCodes + layout.num_code, kCarriers - 1);
    HideColumns(kCarriers + layout.num_carrier, kDopplers - 1);
    HideColumns(kDopplers + layout.num_doppler, kSnrs - 1);
    HideColumns(kSnrs + layout.num_carrier, kFlags - 1);
    // With two carriers, the flags from kFlags + 10 on are hidden.
    HideColumns(kFlags + layout.num_carrier * kBoxes, CSpreadSheet::kAll);
    ApplyAllColumns({kId, kLength, kMaxTracked});
}

}  // namespace editor
