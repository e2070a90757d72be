#pragma once

#include "editor/views/form_view.h"

namespace editor {

/// The epochs of a file, one row for each satellite observation. An epoch's own values stand on its first shown row.
class CObsRecView final : public CTestFormView0 {
public:
    using CTestFormView0::CTestFormView0;

    void OnInitialUpdate() override;

    void OnDeleteRecord() override;
    void OnUndeleteRecord() override;
    void OnDeleteSat();
    void OnUndeleteSat();
    /// Hides the satellites of the selected rows throughout the file.
    void OnFilterSats();
    void OnDisplayAllSats();
    void OnDisplayAllColumns() override;

private:
    void FillRows(RowRequest& request) override;
    void OnCellChanged(int col, int row) override;
    void AddRowCommands(QMenu& menu) override;

    void FillRow(std::size_t row, RowRange epoch_rows, const Epoch& epoch);
    void ApplyFilter();
};

}  // namespace editor
