#pragma once

#include <QDialog>

#include "editor/grid/spread_sheet.h"
#include "editor/model/split_plan.h"

class QCheckBox;
class QLineEdit;

namespace editor {

/// Asks for the span, the output's name, the length of the pieces and the decimation interval.
class CSplitMergeDlg final : public QDialog {
public:
    CSplitMergeDlg(const SplitSources& sources, QWidget* parent);

    SplitSettings Settings() const;

private:
    void LayOut();
    void OnInitDialog();
    void OnOK();
    void OnBrowse();
    void OnSplitClicked() { UpdateNumFiles(); }
    void OnIntervalChanged();
    void OnStartChanged();
    void OnEndChanged();
    void OnDeltaChanged();
    void UpdateNumFiles();

    /// False, after telling the user why, when the entries cannot be carried out.
    bool Confirm();

    const SplitSources& m_sources;
    int m_numFiles = 1;
    double m_pieceInterval = 0;  ///< s
    // In continuous GPS seconds.
    const double m_earliestStart;
    const double m_latestEnd;
    double m_start = 0;
    double m_end = 0;
    double m_delta;  ///< s

    CSpreadSheet* m_startGrid;
    CSpreadSheet* m_endGrid;
    QLineEdit* m_fileName;
    QCheckBox* m_split;
    CSpreadSheet* m_intervalGrid;
    QCheckBox* m_decimate;
    CSpreadSheet* m_deltaGrid;
};

/// The whole command: checks that the document's files fit together, asks, and writes while it shows the progress.
void split_merge_decimate(const CTolvernDoc& document, QWidget* parent);

}  // namespace editor
