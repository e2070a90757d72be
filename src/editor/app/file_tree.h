#pragma once

#include <string>

#include <QTreeWidget>

#include "editor/model/document.h"

namespace editor {

class CTestSplitterFrame;

/// The parts of a file that the tree lists.
enum TreeItem : int {
    TREE_ITEM_NONE = 0,
    TREE_ITEM_HEADER = 1,
    TREE_ITEM_OBSERVATIONS = 2,
    TREE_ITEM_NAVIGATIONS = 3,
    // In the order of the event kinds.
    TREE_ITEM_EVENT_EXTERN = 4,
    TREE_ITEM_EVENT_RECVTIMEADJ = 5,
    TREE_ITEM_EVENT_MANUAL = 6,
    TREE_ITEM_EVENT_COMMENT = 7,
    TREE_ITEM_EVENT_RS323 = 8,
    TREE_ITEM_EVENT_NEWPOINTOLD = 9,
    TREE_ITEM_EVENT_NEWPOINT = 10,
    TREE_ITEM_ERRORS = 20,
    TREE_ITEM_EVENTS = 999,  ///< only groups the kinds
};

/// The left pane of an editor window: its open files, in the document's order, and the commands that work on them.
class CTestTreeView final : public QTreeWidget {
public:
    explicit CTestTreeView(CTestSplitterFrame& frame);

    /// Lists the files afresh and shows the header of the last.
    void BuildTree();
    void UpdateFileLabel();

    void OnFileOpen();
    void OnFileClose();
    void OnFileCloseAll() { CloseAllFiles(); }
    void OnFileSave();
    void OnFileSaveAs();
    void OnSplitMerge();
    void OnCloseEditor();

    /// False when a file stays open, because the user cancelled or it could not be saved.
    bool CloseAllFiles();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// Never takes the mark off the current item, which stands for what the right pane shows.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

private:
    void OnSelChanged();
    void AddFile(const std::string& path);
    /// Saves the current file, and tells the user when that fails.
    bool Save(const std::string& target);
    /// Closes the current file without a question.
    void RemoveFile();

    CTestSplitterFrame& m_frame;
    CTolvernDoc& m_document;
    QTreeWidgetItem* m_selectedRoot = nullptr;  ///< of the current file
    bool m_cancelled = false;
};

}  // namespace editor
