#pragma once

#include "editor/views/form_view.h"

/// The views with one row for each record.
namespace editor {

/// Lists some of a file's records, which can be deleted and undeleted.
class RecordListView : public CTestFormView0 {
public:
    using CTestFormView0::CTestFormView0;

    void OnDeleteRecord() override;
    void OnUndeleteRecord() override;
    void OnDisplayAllColumns() override;

protected:
    virtual const std::vector<RecordNumber>& Records() const = 0;
    /// Writes the current row.
    virtual void FillRow(const Record& record) = 0;

private:
    void FillRows(RowRequest& request) override;
    void SetSelectionDeleted(bool deleted);
};

/// The positions that the receiver computed.
class CNavRecView final : public RecordListView {
public:
    using RecordListView::RecordListView;

    void OnInitialUpdate() override;

private:
    const std::vector<RecordNumber>& Records() const override { return m_file.Index().m_navRecords; }
    void FillRow(const Record& record) override;
    void OnCellChanged(int col, int row) override;
};

/// The events of one kind.
class CEventRecView final : public RecordListView {
public:
    using RecordListView::RecordListView;

    /// Call it before the initial update.
    void SetEventKind(obs::EventType kind) { m_kind = kind; }
    void OnInitialUpdate() override;
    void OnDisplayAllColumns() override;

private:
    const std::vector<RecordNumber>& Records() const override { return m_file.Index().m_eventRecords.at(m_kind); }
    void FillRow(const Record& record) override;
    void OnCellChanged(int col, int row) override;

    obs::EventType m_kind = obs::EVENT_EXTERN;
};

/// The places where reading failed.
class CErrorView final : public CTestFormView0 {
public:
    using CTestFormView0::CTestFormView0;

    void OnInitialUpdate() override;

private:
    void FillRows(RowRequest& request) override;
    void OnGridRightClick(QPoint /*point*/) override {}
};

}  // namespace editor
