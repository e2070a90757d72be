#pragma once

#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "editor/app/editor_frame.h"

class QMdiArea;

namespace editor {

/// The main window: menus, toolbar and status bar around the editor windows.
class CMainFrame final : public QMainWindow {
public:
    CMainFrame();
    ~CMainFrame() override;

    /// Opens another, empty editor window.
    CTestSplitterFrame& NewEditor();
    /// Null when there is none.
    CTestSplitterFrame* ActiveEditor() const;

protected:
    /// Asks about every modified file, and stays open if one does.
    void closeEvent(QCloseEvent* event) override;

private:
    struct Command;

    void AddFileCommands(QMenu& menu, QToolBar& tools);
    void AddViewCommands(QMenu& menu, QToolBar& tools);
    QAction* AddCommand(QMenu& menu, const Command& command);
    /// A command that the active editor window carries out.
    QAction* AddEditorCommand(QMenu& menu, const Command& command, void (CTestTreeView::*handler)(), bool needs_file);
    void OnEditorActivated();
    void EnableCommands();

    QMdiArea* m_editors;
    QPointer<CTestSplitterFrame> m_lastActive;
    std::vector<QAction*> m_needEditor;
    std::vector<QAction*> m_needFile;
};

}  // namespace editor
