/*
 * Shows a file's header as a form and puts an edited cell back into it. One listing of rows,
 * lay_out, runs with two visitors: FormWriter fills the grid from the header, and FormReader picks
 * the field whose row was edited. Opening the view sizes the grid, then writes the fields and,
 * below them, a row for each satellite with tracks. An edit changes a copy of the header, hands
 * that to the file, and writes the fields again from what the file then holds.
 */
#include "editor/views/header_view.h"

#include <algorithm>

#include <QHeaderView>

#include "editor/grid/cell_values.h"
#include "editor/views/observable_types.h"
#include "obs/calendar.h"

namespace editor {
namespace {

using Header = obs::OBSERVATION_HEADER;

constexpr int kLabelCol = 1;
constexpr int kValueCol = 2;
// Dates stand in the rows of start and end, types in the rows of the observables, so both can use
// column 3.
constexpr int kDateCol = 3;
constexpr int kFirstTypeCol = 3;
constexpr int kColumns = 7;

// Rows that code outside lay_out needs as well. Nothing detects two fields on one row, so check
// the literal rows in lay_out before moving one.
constexpr int kStartRow = 21;
constexpr int kEndRow = 22;
constexpr int kModeRow = 26;
constexpr int kFirstTrackRow = 71;
// Rows 71 to 82 can be edited, which covers the first twelve tracked satellites; ShowTracks locks
// the rows after them.
constexpr int kLastEditableTrackRow = 82;

/// In the rows below the mode.
constexpr std::array<std::pair<std::uint16_t, const char*>, 6> kIdentBoxes = {{
    {obs::kWithoutSatelliteClock, "Raw Data without Sat Clk"},
    {obs::kExternalOscillator, "Ext. Oscillator connected"},
    {obs::kClockErrorStored, "Recv. Clock Error Stored"},
    {obs::kSlopeHeight, "Slope Instrument Heights"},
    {obs::kGpsUtcUsed, "GPS-UTC used"},
    {obs::kTrueHeight, "Ecc. with True Height"},
}};

/// Spells out the form once, for showing it and for reading a cell of it back.
template <class Form>
void lay_out(Header& h, Form& form) {
    // Takes three rows: for 39 the title goes to 39, the number to 40 and the types to 41.
    const auto observables = [&form](int row, const char* title, std::uint16_t& count, obs::TypeList& types) {
        form.heading(row, title);
        form.field(row + 1, "-Number: ", count);
        form.types(row + 2, "-Ind: ", types, count);
    };
    form.field(1, "ID: ", h.id_code);
    form.field(2, "Record-Length: ", h.record_length);
    form.field(3, "Version:", h.version);
    form.heading(5, "Receiver:");
    form.field(6, "Type: ", h.receiver_type);
    form.field(7, "Serial:", h.receiver_serial);
    form.field(8, "Version:", h.receiver_version);
    form.field(9, "NumChannels:", h.num_channels);
    form.heading(11, "Point:");
    form.field(12, "Number:", h.long_point_number);
    form.field(13, "Code:", h.point_code);
    form.field(14, "Info:", h.point_info);
    form.fields(15, "Position:", h.position);
    form.fields(16, "HEN: ", h.hen);
    form.field(17, "Geoid-Height:", h.geoid_height);
    form.heading(19, "Time:");
    form.field(20, "GPS-Week:", h.gps_week);
    form.field(kStartRow, "Start:", h.start);
    form.field(kEndRow, "End:", h.end);
    form.field(23, "Interval:", h.interval);
    form.heading(25, "Ident:");
    // Takes rows 26 to 32: the mode and, below it, the six check boxes.
    form.ident(h.ident);
    form.heading(34, "Antenna:");
    form.field(35, "Number: ", h.antenna_number);
    form.field(36, "Type: ", h.antenna_type);
    form.fields(37, "Correction: ", h.antenna_correction);
    observables(39, "Code:", h.num_code, h.code_types);
    observables(43, "Carrier:", h.num_carrier, h.carrier_types);
    observables(47, "Doppler:", h.num_doppler, h.doppler_types);
    form.heading(51, "Reference: ");
    form.field(52, "File: ", h.ref_file);
    form.field(53, "Sat: ", h.ref_sat);
    form.heading(55, "Raw-Data:");
    form.field(56, "Orig. Filename: ", h.orig_filename);
    form.field(57, "Decode-PGM: ", h.decode_pgm);
    form.field(58, "Decode-Time: ", h.decode_time);
    form.heading(60, "Parameters:");
    form.field(61, "Elev-CutOff: ", h.elev_cutoff);
    form.field(62, "Frequency: ", h.frequency);
    form.field(63, "GPS-UTC: ", h.gps_utc);
    form.field(64, "Reserved: ", h.reserved);
    form.field(65, "L2-squared: ", h.l2_squared);
    form.field(66, "Interval: ", h.param_interval);
    form.field(67, "CRC: ", h.crc);
    form.heading(69, "Satellites Tracked:");
}

// Leaves the cell current, which callers rely on: the writes that follow name at most a column and
// take the row from here.
void set_format(CSpreadSheet& grid, int row, int col, const CellFormat& format) {
    grid.SetCurrentRow(row);
    grid.SetCurrentCol(col);
    grid.SetCellFormat(format);
}

// Callers deduce Field from a reference, so a char[20] keeps its size and becomes text of 20
// characters. Passed by value it would decay to a pointer and lose that length.
template <class Field>
CellFormat format_for() {
    if (std::is_integral_v<Field>) return CellFormat::of(CellType::kInteger);
    return std::is_floating_point_v<Field> ? CellFormat::of(CellType::kNumber) : CellFormat::text(sizeof(Field));
}

// Must offer the same methods as FormReader, since lay_out is compiled against both; a new kind of
// row needs a method in each.
class FormWriter {
public:
    explicit FormWriter(CSpreadSheet& grid) : grid_(grid) {}

    void heading(int row, const char* title) {
        set_format(grid_, row, CSpreadSheet::kAll, CellFormat::of(CellType::kHeading));
        SetCellText(grid_, kLabelCol, title);
    }

    void label(int row, const char* text, int col = kLabelCol) {
        set_format(grid_, row, col, CellFormat::of(CellType::kLabel));
        SetCellText(grid_, col, text);
    }

    template <class Field>
    void field(int row, const char* title, const Field& value, int col = kValueCol) {
        label(row, title);
        set_format(grid_, row, col, format_for<Field>());
        WriteCell(grid_, col, value);
    }

    // Puts the values side by side from column 2 on, so three coordinates fill columns 2 to 4. The
    // label is simply written again with each value.
    void fields(int row, const char* title, const auto& values) {
        for (int col = kValueCol; const auto value : values) field(row, title, value, col++);
    }

    void types(int row, const char* title, const obs::TypeList& types, int count) {
        label(row, title);
        for (int i = 0; i < obs::kMaxObservables; ++i) {
            choice(row, kFirstTypeCol + i, CellFormat::of(CellType::kList, observable_choices()),
                   TypeToIndex(types[i]));
            // Colours the cell that choice has just made current, so it has to follow that call.
            // With a count of 2, the first two types look normal and the rest, still listed, look
            // deleted.
            grid_.SetForeColor(i < count ? kNormalColor : kDeletedColor);
        }
    }

    void ident(std::uint16_t bits) {
        label(kModeRow, "Mode: ");
        choice(kModeRow, kValueCol, CellFormat::of(CellType::kList, {"static", "short-static", "kinematic", "stop&go"}),
               bits & obs::kModeBits);
        int row = kModeRow;
        for (const auto& [bit, caption] : kIdentBoxes) {
            choice(++row, kValueCol, CellFormat::of(CellType::kCheckBox, {caption}), (bits & bit) != 0 ? 1 : 0);
        }
    }

private:
    void choice(int row, int col, const CellFormat& format, int value) {
        set_format(grid_, row, col, format);
        grid_.SetCellValueText(QString::number(value));
    }

    CSpreadSheet& grid_;
};

/// Reads the one cell that was changed, so that no other field passes through its rounded text.
class FormReader {
public:
    FormReader(CSpreadSheet& grid, int col, int row) : grid_(grid), col_(col), row_(row) {}

    void heading(int /*row*/, const char* /*title*/) {}

    void field(int row, const char* /*title*/, auto& value) {
        if (row == row_) ReadCell(grid_, col_, value);
    }

    void fields(int row, const char* /*title*/, auto& values) {
        // Undoes the numbering of FormWriter::fields: column 2 is element 0, column 4 is element
        // 2.
        if (row == row_) ReadCell(grid_, col_, values.at(col_ - kValueCol));
    }

    void types(int row, const char* /*title*/, obs::TypeList& types, int /*count*/) {
        // A code without a name is shown as the last entry, which reads back as 5. Reading just
        // the edited cell keeps such codes intact in the others.
        if (row == row_) types.at(col_ - kFirstTypeCol) = IndexToType(GetCellValue(grid_, col_).toInt());
    }

    void ident(std::uint16_t& bits) {
        // The mode's own row gives -1, the first box below it 0, so row 28 gives 1, the external
        // oscillator.
        const int box = row_ - kModeRow - 1;
        if (row_ < kModeRow || box >= std::ssize(kIdentBoxes)) return;
        const int value = GetCellValue(grid_, col_).toInt();
        // The cell's own bits are cleared before the new ones go in. The index in the mode list is
        // the bit pattern itself, while a box's 0 or 1 is multiplied by its mask.
        const int mask = box < 0 ? obs::kModeBits : kIdentBoxes[box].first;
        bits = static_cast<std::uint8_t>((bits & ~mask) | (box < 0 ? value : value * mask));
    }

private:
    CSpreadSheet& grid_;
    int col_;
    int row_;
};

}  // namespace

void CHeaderView2::OnInitialUpdate() {
    constexpr double kLeastWidth = 8;  // digits
    // Comes before the fields are written, because the form shows the long point number.
    m_file.UseLongPointNumber();
    // Has to use the same test as ShowTracks, or the grid would not fit its rows. Three satellites
    // fill rows 71 to 73.
    const auto tracked = std::ranges::count_if(m_file.Header().tracks, [](int count) { return count != 0; });
    m_grid.SetColCount(kColumns);
    m_grid.SetRowCount(kFirstTrackRow + static_cast<int>(tracked));
    m_grid.horizontalHeader()->hide();
    m_grid.verticalHeader()->hide();
    for (int col = 1; col <= kColumns; ++col) m_grid.SetColWidth(col, kLeastWidth);
    ShowFields();
    ShowTracks();
}

void CHeaderView2::ShowFields() {
    // A copy, because lay_out takes a header that its visitor may change.
    Header header = m_file.Header();
    FormWriter writer(m_grid);
    lay_out(header, writer);
    ShowStartEnd();
}

void CHeaderView2::ShowStartEnd() {
    const Header& header = m_file.Header();
    for (const int row : {kStartRow, kEndRow}) {
        set_format(m_grid, row, kDateCol, CellFormat::of(CellType::kDate).fixed());
        set_format(m_grid, row, kDateCol + 1, CellFormat::of(CellType::kTime).fixed());
        const double seconds = row == kStartRow ? header.start : header.end;
        // Start and end count seconds within the GPS week, so the week is added: week 2000 and
        // 3600 seconds give 2000 * 604800 + 3600 = 1209603600.
        SetCellDateTime(m_grid, kDateCol, header.gps_week * obs::kSecondsPerWeek + seconds);
    }
}

void CHeaderView2::ShowTracks() {
    FormWriter writer(m_grid);
    int row = kFirstTrackRow - 1;
    writer.label(row, "Sat:");
    writer.label(row, "Tracks:", kValueCol);
    for (int satellite = 1; satellite <= obs::MAX_OBS_SAT; ++satellite) {
        const int count = m_file.Header().tracks[satellite - 1];
        if (count == 0) continue;
        // Blanks the label and leaves the value cell current. The lock below therefore hits the
        // count, and the satellite's name has to be written afterwards.
        writer.field(++row, "", count);
        if (row > kLastEditableTrackRow) m_grid.SetCellFormat(format_for<int>().fixed());
        SetCellSatName(m_grid, kLabelCol, satellite);
    }
}

void CHeaderView2::OnCellChanged(int col, int row) {
    Header header = m_file.Header();
    if (row >= kFirstTrackRow) {
        // Track rows are packed, so the satellite comes from the name in the row, not from its
        // position. If 3 and 7 are the first with tracks, row 72 changes tracks[6].
        std::uint16_t& count = header.tracks.at(GetCellSatName(m_grid, kLabelCol) - 1);
        ReadCell(m_grid, col, count);
        // ShowFields does not reach these rows, so the stored count is shown from here. A count
        // set to 0 keeps its row, as ShowTracks runs just at set-up.
        WriteCell(m_grid, col, count);
    } else {
        FormReader reader(m_grid, col, row);
        lay_out(header, reader);
    }
    Conclude(m_file.EditHeader(header));
    // Also runs after a refused edit, and so brings back the file's values. It renews the dates
    // too, which depend on the week.
    ShowFields();
}

}  // namespace editor
