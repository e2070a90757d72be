/*
 * Runs the split, merge and decimate command from the first check to the progress dialog. The
 * dialog's entry fields are small one-row grids whose change signals copy the cells into members,
 * and Settings() builds the result from those members, the file name and the two check boxes. The
 * number of files is worked out anew whenever the start, end, interval or Split box changes. OK
 * first commits open cells, then lets Confirm test the entries against a trial plan. After that
 * the caller builds the final plan from the same settings and hands it to a worker.
 */
#include "editor/dialogs/split_merge_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor/dialogs/file_dialogs.h"
#include "editor/dialogs/messages.h"
#include "editor/dialogs/progress_dialog.h"
#include "editor/grid/cell_values.h"

namespace editor {
namespace {

// Needs at least one column, since the first title also names the grid for accessibility. Rows and
// columns of the grid count from 1.
CSpreadSheet* make_fields(const std::vector<GridModel::Column>& columns) {
    constexpr double kFieldWidth = 13;  // digits
    auto* grid = new CSpreadSheet;
    grid->setAccessibleName(columns.front().title);
    grid->SetColumns(columns);
    grid->SetRowCount(1);
    grid->SetCompact();
    for (int col = 1; col <= std::ssize(columns); ++col) grid->SetColWidth(col, kFieldWidth);
    return grid;
}

CSpreadSheet* make_date_fields(const QString& title) {
    return make_fields({{title, CellFormat::of(CellType::kDate)}, {"Time", CellFormat::of(CellType::kTime)}});
}

// Null means that the sources fit together.
const char* objection_to(SourceCheck check) {
    switch (check) {
        case SourceCheck::kDifferentWeeks: return "Not all ObsFiles from same GPS-week!";
        case SourceCheck::kDifferentObservables: return "Code/Carrier/Doppler values not compatible!";
        case SourceCheck::kOverlap: return "Overlapping Times detected!";
        case SourceCheck::kFit: break;
    }
    return nullptr;
}

}  // namespace

// Keeps a reference to the sources, which must outlive the dialog.
CSplitMergeDlg::CSplitMergeDlg(const SplitSources& sources, QWidget* parent)
    : QDialog(parent),
      m_sources(sources),
      m_earliestStart(sources.earliest_start()),
      m_latestEnd(sources.latest_end()),
      m_delta(sources.smallest_interval()),
      m_startGrid(make_date_fields("Start Date:")),
      m_endGrid(make_date_fields("End Date:")),
      m_fileName(new QLineEdit),
      m_split(new QCheckBox("Split into Intervals")),
      m_intervalGrid(make_fields(
          {{"Interval", CellFormat::of(CellType::kTime)}, {"Num. Files", CellFormat::of(CellType::kInteger).fixed()}})),
      m_decimate(new QCheckBox("Decimate")),
      m_deltaGrid(make_fields({{"Delta", CellFormat::of(CellType::kNumber)}})) {
    setWindowTitle("Split/Merge/Decimate");
    LayOut();
    // Fills the fields before the signals are connected, so that filling them cannot tick Split or
    // Decimate through the handlers.
    OnInitDialog();
    connect(m_startGrid, &CSpreadSheet::CellChanged, this, &CSplitMergeDlg::OnStartChanged);
    connect(m_endGrid, &CSpreadSheet::CellChanged, this, &CSplitMergeDlg::OnEndChanged);
    connect(m_intervalGrid, &CSpreadSheet::CellChanged, this, &CSplitMergeDlg::OnIntervalChanged);
    connect(m_deltaGrid, &CSpreadSheet::CellChanged, this, &CSplitMergeDlg::OnDeltaChanged);
    connect(m_split, &QCheckBox::clicked, this, &CSplitMergeDlg::OnSplitClicked);
}

void CSplitMergeDlg::LayOut() {
    constexpr int kGap = 12;
    auto* browse = new QPushButton("...");
    // Push buttons in a QDialog are auto-default, so with the focus on it this one would take over
    // Enter from OK.
    browse->setAutoDefault(false);
    browse->setFixedWidth(browse->sizeHint().height() + kGap);
    connect(browse, &QPushButton::clicked, this, &CSplitMergeDlg::OnBrowse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Leads to OnOK and not straight to accept(), so that the dialog stays open when an entry is
    // refused.
    connect(buttons, &QDialogButtonBox::accepted, this, &CSplitMergeDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(kGap);
    auto* file_row = new QHBoxLayout;
    layout->addWidget(m_startGrid, 0, 0);
    layout->addWidget(m_endGrid, 0, 1);
    layout->addLayout(file_row, 1, 0, 1, 2);
    file_row->addWidget(new QLabel("File:"));
    file_row->addWidget(m_fileName);
    file_row->addWidget(browse);
    layout->addWidget(m_split, 2, 0);
    layout->addWidget(m_intervalGrid, 3, 0);
    layout->addWidget(m_decimate, 2, 1);
    layout->addWidget(m_deltaGrid, 3, 1, Qt::AlignLeft);
    layout->addWidget(buttons, 4, 0, 1, 2);
}

void CSplitMergeDlg::OnInitDialog() {
    // The widest span that the sources cover; the user can narrow it.
    m_start = m_earliestStart;
    m_end = m_latestEnd;
    SetCellDateTime(*m_startGrid, 1, m_start);
    SetCellDateTime(*m_endGrid, 1, m_end);
    SetCellText(*m_intervalGrid, 1, "00:00:00");
    SetCellDouble(*m_deltaGrid, 1, m_delta);
    UpdateNumFiles();
    m_fileName->setFocus();
}

// An unticked box gives 0, which stands for off, whatever its field holds. The entry itself is
// kept and counts again once the box is ticked.
SplitSettings CSplitMergeDlg::Settings() const {
    return {to_path(m_fileName->text()), m_start, m_end, m_split->isChecked() ? m_pieceInterval : 0,
            m_decimate->isChecked() ? m_delta : 0};
}

void CSplitMergeDlg::OnStartChanged() {
    m_start = GetCellDateTime(*m_startGrid, 1);
    // Only a warning: the value stays. It is compared with the end of the sources, not with the
    // end field; with sources ending at 5000, a start of 6000 warns here, while a start of 4000
    // with an end of 3000 is left for Confirm to refuse.
    if (m_start > m_latestEnd) show_warning_soon(this, "StartTime > latest EndTime");
    UpdateNumFiles();
}

void CSplitMergeDlg::OnEndChanged() {
    m_end = GetCellDateTime(*m_endGrid, 1);
    if (m_end < m_earliestStart) show_warning_soon(this, "EndTime < earliest StartTime");
    UpdateNumFiles();
}

void CSplitMergeDlg::OnIntervalChanged() {
    m_pieceInterval = GetCellDuration(*m_intervalGrid, 1);
    // Must come before UpdateNumFiles, which reads the interval through Settings() and would get 0
    // while the box is unticked. setChecked does not emit clicked, so OnSplitClicked does not run
    // as well.
    m_split->setChecked(true);
    UpdateNumFiles();
}

void CSplitMergeDlg::OnDeltaChanged() {
    ReadCell(*m_deltaGrid, 1, m_delta);
    // Writes the value back, so that the cell shows what will be used.
    SetCellDouble(*m_deltaGrid, 1, m_delta);
    m_decimate->setChecked(true);
}

void CSplitMergeDlg::UpdateNumFiles() {
    // Confirm relies on this count, so whatever changes the span or the interval must call this
    // method. Delta has no part in it.
    m_numFiles = count_pieces(m_start, m_end, Settings().piece_interval);
    SetCellInt(*m_intervalGrid, 2, m_numFiles);
}

void CSplitMergeDlg::OnBrowse() {
    if (const std::optional<std::string> name = ask_obs_file_name(this)) m_fileName->setText(from_path(*name));
}

void CSplitMergeDlg::OnOK() {
    // Comes first so that a value still being typed reaches the members that Confirm reads.
    for (CSpreadSheet* grid : {m_startGrid, m_endGrid, m_intervalGrid, m_deltaGrid}) grid->CommitEdit();
    if (Confirm()) accept();
}

// Tests the plain entries first, then the plan, and asks about replacing files last, so the user
// is asked only when nothing else stands in the way.
bool CSplitMergeDlg::Confirm() {
    const auto refuse = [this](const QString& text, const QString& caption = kAppName) {
        show_error(this, text, caption);
        return false;
    };
    if (m_fileName->text().isEmpty()) return refuse("Please specify a filename!");
    if (m_end < m_start) return refuse("EndTime < StartTime!", "Tolvern:");
    // Written as a negation so that NaN is refused too, which "m_delta <= 0" would let through.
    if (m_decimate->isChecked() && !(m_delta > 0)) return refuse("Delta must be greater than 0!");
    // Tested before the plan is built, so that a tiny interval over a long span does not produce a
    // huge one.
    if (m_numFiles > kMaxPieces) return refuse(QString("At most %1 files can be written!").arg(kMaxPieces));

    const SplitPlan plan(m_sources, Settings());
    // The sources are read to make the outputs, so an output must not replace one of them.
    if (const Piece* piece = plan.find_source_among_outputs()) {
        return refuse(QString("'%1' is one of the open files!").arg(from_path(piece->name)));
    }
    return confirm_replacing(this, plan.existing_outputs());
}

// The order of the locals matters: the sources outlive the dialog that refers to them, and the
// worker outlives the progress dialog, a temporary that ends with its statement.
void split_merge_decimate(const CTolvernDoc& document, QWidget* parent) {
    const SplitSources sources(document);
    if (const char* objection = objection_to(sources.check())) return show_error(parent, objection, "Tolvern: ERROR");

    CSplitMergeDlg dialog(sources, parent);
    // The dialog object lives on after it closes, so its settings can still be read below.
    if (dialog.exec() != QDialog::Accepted) return;

    // However the progress dialog ends, the worker's destructor stops the thread and waits for it.
    const SplitWorker worker(SplitPlan(sources, dialog.Settings()));
    CTestProgress(worker, parent).exec();
}

}  // namespace editor
