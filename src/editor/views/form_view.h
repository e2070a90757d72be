#pragma once

#include <initializer_list>

#include <QWidget>

#include "editor/grid/spread_sheet.h"
#include "editor/model/obs_file.h"

class QMenu;

namespace editor {

/// What all record views share: a grid that fills the view, its context menus, and deleting rows and hiding columns.
/// A view shows one file, which outlives it.
class CTestFormView0 : public QWidget {
    Q_OBJECT

public:
    explicit CTestFormView0(CObsFile& file);

    /// Sets the grid up, once. The base lists the kind of every record.
    virtual void OnInitialUpdate();

    CSpreadSheet& Grid() const { return m_grid; }

    virtual void OnDeleteRecord() { ColorRows(SelectedRows(), kDeletedColor); }
    virtual void OnUndeleteRecord() { ColorRows(SelectedRows(), kNormalColor); }
    void OnHideColumns();
    virtual void OnDisplayAllColumns() { HideColumns(1, CSpreadSheet::kAll, false); }
    void OnStandardColumns();

Q_SIGNALS:
    /// The file is modified, which the window's titles have to show.
    void Modified();

protected:
    virtual void FillRows(RowRequest& request);
    virtual void OnCellChanged(int /*col*/, int /*row*/) { SetModified(); }
    virtual void OnGridRightClick(QPoint point);
    virtual void AddRowCommands(QMenu& menu);

    void SetModified();
    /// Marks the file modified, or tells the user why the edit was refused.
    void Conclude(EditResult result);

    /// Sets the number of rows and sizes the columns to the first of them.
    void ShowRows(std::size_t count);
    /// Answers a request by calling `fill` for each row that exists, counted from 0, with that row current.
    void FillEach(RowRequest& request, const std::function<void(std::size_t)>& fill);

    /// Counted from 0.
    RowRange SelectedRows() const;
    void ColorRows(RowRange rows, QRgb color, int first_col = 1, int last_col = CSpreadSheet::kAll);
    void HideColumns(int first, int last, bool hidden = true);
    /// Shows the columns of bookkeeping values unless only the standard columns were asked for, and resets that wish.
    void ApplyAllColumns(std::initializer_list<int> bookkeeping);

    CObsFile& m_file;
    CSpreadSheet& m_grid;
    bool m_allColumns = true;

private:
    std::size_t m_rows = 0;
};

}  // namespace editor
