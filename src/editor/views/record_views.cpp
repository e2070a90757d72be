/*
 * Lists the navigation records, the event records and the errors of a file. RecordListView does
 * what the first two share: it finds the record of a row, has the derived view fill the row, and
 * marks deleted records. Both derived views name their columns once in a for_each function, which
 * runs with cell_writer to show a record and with cell_reader to take over an edited cell. An edit
 * reads the record anew, changes one field and stores the whole record. The error list has no
 * records behind it and just shows the index's entries.
 */
#include "editor/views/record_views.h"

#include "editor/grid/cell_values.h"

namespace editor {
namespace {

// Of both navigation and event records.
constexpr int kBodyId = 1;
constexpr int kLength = 2;
/// Takes the marker of a record that no longer reads as the view's kind: it is never hidden at first.
constexpr int kMarker = 3;

// Counted from 1 and in the order of the columns set in OnInitialUpdate. A vector takes three
// columns, so kXyz covers 4 to 6 and kClockError is 7.
enum NavColumn : int { kNavTime = 3, kXyz, kClockError = kXyz + 3, kHdop, kVdop };
enum EventColumn : int { kType = 3, kEventTime, kNumber, kComment, kInitType, kPoint, kPointCode, kPointInfo, kHen };

/// The old kind of point event has room for fewer characters.
constexpr int kOldPointLength = 9;

// Position is const when a record is shown and not const when a cell is read back, so one list
// serves both.
template <class Position, class Visit>
void for_each_nav_field(Position& position, const Visit& visit) {
    visit(kLength, position.length);
    visit(kNavTime, position.ref_time);
    for (int i = 0; i < 3; ++i) visit(kXyz + i, position.xyz[i]);
    visit(kClockError, position.recv_clock_error);
    visit(kHdop, position.hdop);
    visit(kVdop, position.vdop);
}

// Leaves out what needs its own handling: length and type are fixed, the comment has a separate
// limit, and the init type is an index into a list.
template <class Event, class Visit>
void for_each_event_field(Event& event, const Visit& visit) {
    visit(kEventTime, event.ref_time);
    visit(kNumber, event.event_num);
    visit(kPoint, event.point_number);
    visit(kPointCode, event.point_code);
    visit(kPointInfo, event.point_info);
    for (int i = 0; i < 3; ++i) visit(kHen + i, event.hen[i]);
}

auto cell_writer(CSpreadSheet& grid) {
    return [&grid](int col, const auto& field) { WriteCell(grid, col, field); };
}

/// Reads the one cell that was changed, so that no other field passes through its rounded text.
auto cell_reader(CSpreadSheet& grid, int changed) {
    return [&grid, changed](int col, auto& field) {
        if (col == changed) ReadCell(grid, col, field);
    };
}

}  // namespace

void RecordListView::FillRows(RowRequest& request) {
    FillEach(request, [this](std::size_t row) {
        FillRow(m_file.ReadRecord(Records()[row]));
        // Comes after the filling and also covers rows that hold a mere marker.
        if (m_file.IsRecordDeleted(Records()[row])) ColorRows({row, row + 1}, kDeletedColor);
    });
}

void RecordListView::SetSelectionDeleted(bool deleted) {
    const RowRange rows = SelectedRows();
    for (std::size_t row = rows.first; row < rows.end; ++row) m_file.SetRecordDeleted(Records()[row], deleted);
}

void RecordListView::OnDeleteRecord() {
    // Here a row is a whole record, so colouring the selected rows is enough and the grid need not
    // be queried again.
    CTestFormView0::OnDeleteRecord();
    SetSelectionDeleted(true);
    SetModified();
}

void RecordListView::OnUndeleteRecord() {
    CTestFormView0::OnUndeleteRecord();
    SetSelectionDeleted(false);
}

void RecordListView::OnDisplayAllColumns() {
    CTestFormView0::OnDisplayAllColumns();
    ApplyAllColumns({kBodyId, kLength});
}

void CNavRecView::OnInitialUpdate() {
    const CellFormat integer = CellFormat::of(CellType::kInteger);
    const CellFormat number = CellFormat::of(CellType::kNumber);
    m_grid.SetColumns({{"BodyID", CellFormat().fixed()},
                       {"Length", integer},
                       {"RefTime", number},
                       {"X", number},
                       {"Y", number},
                       {"Z", number},
                       {"RecvClockError", number},
                       {"HDop", integer},
                       {"VDop", integer}});
    ShowRows(Records().size());
    // Starts with the standard columns, without the ID and the length.
    OnStandardColumns();
}

void CNavRecView::FillRow(const Record& record) {
    // Indexed by the alternative that the record holds. The empty entry is the view's own kind,
    // which does not get that far. A new alternative of Record needs a text here, or its entry is
    // a null pointer.
    constexpr std::array<const char*, std::variant_size_v<Record>> kMarkers = {"ERROR", "ERROR obs!", "", "event"};
    const auto* position = std::get_if<obs::NavRecord>(&record);
    if (position == nullptr) return SetCellText(m_grid, kMarker, kMarkers[record.index()]);
    SetCellText(m_grid, kBodyId, "NR");
    for_each_nav_field(*position, cell_writer(m_grid));
}

void CNavRecView::OnCellChanged(int col, int row) {
    // Read from the file rather than collected from the row, whose cells hold rounded text. If the
    // record is no longer of this kind, the edit is dropped.
    Record record = m_file.ReadRecord(Records()[row - 1]);
    auto* position = std::get_if<obs::NavRecord>(&record);
    if (position == nullptr) return;
    for_each_nav_field(*position, cell_reader(m_grid, col));
    m_file.EditRecord(Records()[row - 1], *position);
    SetModified();
}

void CEventRecView::OnInitialUpdate() {
    using Event = obs::EventRecord;
    const CellFormat integer = CellFormat::of(CellType::kInteger);
    const CellFormat number = CellFormat::of(CellType::kNumber);
    // Limits what can be typed to what the record can store: the field's full size for the new
    // kind of point event, 9 characters otherwise.
    const int point_length = m_kind == obs::EVENT_NEW_POINT ? sizeof Event::point_number : kOldPointLength;
    m_grid.SetColumns(
        {{"BodyID", CellFormat().fixed()},
         {"Length", integer.fixed()},
         {"EventType", integer.fixed()},
         {"RefTime", number},
         {"EventNum", integer},
         {"Comment", CellFormat::text(Event::kMaxComment)},
         {"InitType", CellFormat::of(CellType::kList, {"NormalNew", "KnownBaseLine", "NewInitial", "VSFB"})},
         {"PointNumber", CellFormat::text(point_length)},
         {"PointCode", CellFormat::text(sizeof Event::point_code)},
         {"PointInfo", CellFormat::text(sizeof Event::point_info)},
         {"H", number},
         {"E", number},
         {"N", number}});
    ShowRows(Records().size());
    OnStandardColumns();
}

void CEventRecView::OnDisplayAllColumns() {
    // Comes first because it shows every column again, those unused by this kind of event
    // included.
    RecordListView::OnDisplayAllColumns();
    const bool is_point = m_kind == obs::EVENT_NEW_POINT || m_kind == obs::EVENT_NEW_POINT_OLD;
    // Hides one of two neighbours: points and comments have no use for the number, other kinds
    // none for the comment. The columns from the init type on are for points alone.
    const int unused = is_point || m_kind == obs::EVENT_COMMENT ? kNumber : kComment;
    HideColumns(unused, unused);
    if (!is_point) HideColumns(kInitType, CSpreadSheet::kAll);
}

void CEventRecView::FillRow(const Record& record) {
    constexpr std::array<const char*, std::variant_size_v<Record>> kMarkers = {"ERROR ?", "ERROR obs!", "ERROR nav!",
                                                                               ""};
    const auto* event = std::get_if<obs::EventRecord>(&record);
    if (event == nullptr) return SetCellText(m_grid, kMarker, kMarkers[record.index()]);
    SetCellText(m_grid, kBodyId, "ER");
    // Computed from the event, which is why this column cannot be edited.
    SetCellInt(m_grid, kLength, event->length());
    SetCellInt(m_grid, kType, event->event_type);
    SetCellText(m_grid, kComment, event->comment);
    SetCellValue(m_grid, kInitType, QString::number(event->init_type));
    for_each_event_field(*event, cell_writer(m_grid));
}

void CEventRecView::OnCellChanged(int col, int row) {
    Record record = m_file.ReadRecord(Records()[row - 1]);
    auto* event = std::get_if<obs::EventRecord>(&record);
    if (event == nullptr) return;
    for_each_event_field(*event, cell_reader(m_grid, col));
    // The list's cell gives the index of the chosen entry, which is stored as it is.
    if (col == kInitType) event->init_type = GetCellValue(m_grid, col).toShort();
    // A comment cannot be cleared, only replaced.
    if (col == kComment && !GetCellValue(m_grid, col).isEmpty()) {
        ReadCell(m_grid, col, event->comment, obs::EventRecord::kMaxComment);
    }
    m_file.EditRecord(Records()[row - 1], *event);
    SetModified();
}

void CErrorView::OnInitialUpdate() {
    const CellFormat integer = CellFormat::of(CellType::kInteger).fixed();
    m_grid.SetColumns({{"Record", integer}, {"File Position", integer}});
    ShowRows(m_file.Index().m_errors.size());
}

void CErrorView::FillRows(RowRequest& request) {
    FillEach(request, [this](std::size_t row) {
        // Taken straight from the index, without reading a record. Both columns are fixed, so this
        // view needs no handler for changes.
        SetCellInt(m_grid, 1, m_file.Index().m_errors[row].record);
        SetCellInt(m_grid, 2, m_file.Index().m_errors[row].position);
    });
}

}  // namespace editor
