#pragma once

#include "editor/views/form_view.h"

namespace editor {

/// The header of a file as a form: labels in the first column, values behind them, and the tracked satellites below.
class CHeaderView2 final : public CTestFormView0 {
public:
    using CTestFormView0::CTestFormView0;

    void OnInitialUpdate() override;

private:
    void OnCellChanged(int col, int row) override;
    void OnGridRightClick(QPoint /*point*/) override {}

    void ShowFields();
    void ShowStartEnd();
    void ShowTracks();
};

}  // namespace editor
