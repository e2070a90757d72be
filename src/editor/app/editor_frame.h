#pragma once

#include <memory>

#include <QMdiSubWindow>

#include "editor/app/file_tree.h"
#include "editor/views/form_view.h"

namespace editor {

/// An editor window: the tree of its files on the left, and on the right the view of what is selected there.
class CTestSplitterFrame final : public QMdiSubWindow {
    Q_OBJECT

public:
    CTestSplitterFrame();

    CTolvernDoc& Document() { return m_document; }
    CTestTreeView& Tree() { return *m_tree; }
    /// Null while the right pane is blank.
    CTestFormView0* View() const { return m_view.get(); }

    /// Makes `file` the current one and shows a part of it.
    void ShowView(CObsFile* file, TreeItem part);
    void UpdateFrameTitle();
    void UpdateTitles();

    /// Takes what the user is typing into a cell. Menus, tool buttons and shortcuts leave the cell's editor open, so
    /// every command has to begin with this.
    void CommitEdit();

    /// Moves the keyboard focus to the other pane.
    void SwitchPane();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CTolvernDoc m_document;
    CTestTreeView* m_tree;
    QWidget* m_rightPane;
    std::unique_ptr<CTestFormView0> m_view;  ///< goes before the document that holds its file
};

}  // namespace editor
