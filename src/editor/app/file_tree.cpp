/*
 * Lists the document's files as a tree and runs the commands on the current one. Each item carries
 * a TreeItem code; OnSelChanged turns the current item into a file, by the position of its
 * top-level item, and a part, by that code, and hands both to the frame's ShowView. The top-level
 * items must therefore stand in the same order as the document's files whenever a selection is
 * handled. Commands that change both lists block the tree's signals meanwhile and call
 * OnSelChanged themselves once the two agree again.
 */
#include "editor/app/file_tree.h"

#include <QContextMenuEvent>
#include <QMenu>

#include "editor/app/editor_frame.h"
#include "editor/app/icons.h"
#include "editor/dialogs/file_dialogs.h"
#include "editor/dialogs/messages.h"
#include "editor/dialogs/split_merge_dialog.h"
#include "platform/path.h"
#include "platform/trace.h"

namespace editor {
namespace {

// Indexed by event kind, so the order must match that of the TREE_ITEM_EVENT_ codes.
constexpr std::array<const char*, kEventKinds> kEventNames = {"Extern", "RecvTimeAdj", "Manual",  "Comment",
                                                              "RS323",  "NewPointOld", "NewPoint"};

// The code is kept under Qt::UserRole, where OnSelChanged reads it back.
QTreeWidgetItem* make_item(const char* text, Icon icon, int code) {
    auto* item = new QTreeWidgetItem({text});
    item->setIcon(0, make_icon(icon));
    item->setData(0, Qt::UserRole, code);
    return item;
}

// The file's own item has the header's code, so selecting either shows the header. Its text stays
// empty until UpdateFileLabel fills it in. Parts without records get no item.
QTreeWidgetItem* make_file_item(const RecordIndex& index) {
    QTreeWidgetItem* file = make_item("", Icon::kFile, TREE_ITEM_HEADER);
    file->addChild(make_item("Header", Icon::kHeader, TREE_ITEM_HEADER));
    if (index.m_numEpochs > 0) file->addChild(make_item("Observations", Icon::kRecords, TREE_ITEM_OBSERVATIONS));
    if (!index.m_navRecords.empty()) file->addChild(make_item("Navigations", Icon::kPositions, TREE_ITEM_NAVIGATIONS));
    if (index.events() > 0) {
        QTreeWidgetItem* events = make_item("Events", Icon::kRecords, TREE_ITEM_EVENTS);
        for (int kind = 0; kind < kEventKinds; ++kind) {
            if (index.m_eventRecords[kind].empty()) continue;
            // Kinds without records are skipped, but the code still comes from the kind and not
            // from the position: if just kind 3 has records, its item is the first child and has
            // code 4 + 3 = 7.
            events->addChild(make_item(kEventNames[kind], Icon::kRecords, TREE_ITEM_EVENT_EXTERN + kind));
        }
        file->addChild(events);
    }
    if (!index.m_errors.empty()) file->addChild(make_item("Errors", Icon::kErrors, TREE_ITEM_ERRORS));
    return file;
}

}  // namespace

CTestTreeView::CTestTreeView(CTestSplitterFrame& frame) : m_frame(frame), m_document(frame.Document()) {
    setHeaderHidden(true);
    connect(this, &QTreeWidget::currentItemChanged, this, &CTestTreeView::OnSelChanged);
}

void CTestTreeView::BuildTree() {
    {
        // Clearing and refilling would otherwise emit currentItemChanged while the items and the
        // document's files do not yet match.
        const QSignalBlocker quiet(this);
        clear();
        for (const auto& file : m_document.Files()) addTopLevelItem(make_file_item(file->Index()));
        // Without files this asks for item -1, which is null, and nothing becomes current.
        if (QTreeWidgetItem* last = topLevelItem(topLevelItemCount() - 1)) {
            last->setExpanded(true);
            setCurrentItem(last);
        }
    }
    UpdateFileLabel();
    // Called by hand, since the signal was blocked; with an empty tree it blanks the right pane.
    OnSelChanged();
}

// Relies on item i standing for file i, and so must not run between a change to the document's
// files and the matching change to the tree.
void CTestTreeView::UpdateFileLabel() {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const CObsFile& file = *m_document.Files().at(i);
        const QString path = from_path(file.Path());
        const QString name = from_path(std::string(platform::file_name(file.Path())));
        topLevelItem(i)->setText(0, name + (file.IsModified() ? "*" : "") + " (" + path + ")");
        topLevelItem(i)->setToolTip(0, path);
    }
}

// Climbs from the selected item to its file's top-level item, which RemoveFile later deletes. With
// nothing selected the document is left without a current file.
void CTestTreeView::OnSelChanged() {
    m_selectedRoot = currentItem();
    if (m_selectedRoot == nullptr) return m_frame.ShowView(nullptr, TREE_ITEM_NONE);
    while (m_selectedRoot->parent() != nullptr) m_selectedRoot = m_selectedRoot->parent();
    CObsFile& file = *m_document.Files().at(indexOfTopLevelItem(m_selectedRoot));
    platform::trace("selected Obsfile %s\n", file.Path().c_str());
    m_frame.ShowView(&file, static_cast<TreeItem>(currentItem()->data(0, Qt::UserRole).toInt()));
}

void CTestTreeView::contextMenuEvent(QContextMenuEvent* event) {
    // Has to come before the menu is filled: a committed edit can make the file modified, which
    // enables Save.
    m_frame.CommitEdit();
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const char* text, void (CTestTreeView::*command)(), bool enabled) {
        QAction* action = menu->addAction(text);
        action->setEnabled(enabled);
        // Queued, since a command may close the window that the menu belongs to.
        connect(action, &QAction::triggered, this, command, Qt::QueuedConnection);
    };
    const CObsFile* file = m_document.GetObsFile();
    add("Open...", &CTestTreeView::OnFileOpen, true);
    add("Close", &CTestTreeView::OnFileClose, file != nullptr);
    add("Close All", &CTestTreeView::OnFileCloseAll, file != nullptr && m_document.Files().size() > 1);
    menu->addSeparator();
    add("Save", &CTestTreeView::OnFileSave, file != nullptr && file->IsModified());
    add("Save As...", &CTestTreeView::OnFileSaveAs, file != nullptr);
    menu->addSeparator();
    add("Split/Merge/Decimate...", &CTestTreeView::OnSplitMerge, file != nullptr);
    menu->addSeparator();
    add("Exit", &CTestTreeView::OnCloseEditor, true);
    // popup returns at once, so the menu lives on the heap and deletes itself when it closes.
    menu->popup(event->globalPos());
}

QItemSelectionModel::SelectionFlags CTestTreeView::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const {
    // A click beside the items, or Ctrl with a click or Space, would clear the mark but leave the pane as it is.
    const QItemSelectionModel::SelectionFlags command = QTreeWidget::selectionCommand(index, event);
    if (!index.isValid() || command.testFlag(QItemSelectionModel::Deselect)) return QItemSelectionModel::NoUpdate;
    return command;
}

void CTestTreeView::AddFile(const std::string& path) {
    // The lambda ends the wait cursor before the error message appears; Save does the same.
    const bool opened = [&] {
        const WaitCursor wait;
        return m_document.AddObsFile(path);
    }();
    if (!opened) show_error(this, "Could not open '" + from_path(path) + "`'!");
}

void CTestTreeView::OnFileOpen() {
    CMultiOpenFileDialog dialog(this, {}, kObsFilter, /*multiple=*/true, "Open Obs-File");
    const int count = dialog.DoModal();
    for (int i = 0; i < count; ++i) AddFile(dialog.GetFileName(i));
    BuildTree();
}

bool CTestTreeView::Save(const std::string& target) {
    const bool saved = [&] {
        const WaitCursor wait;
        return m_document.GetObsFile()->Save(target);
    }();
    if (!saved) show_error(this, QString("Could not save '%1'!").arg(from_path(target)));
    return saved;
}

void CTestTreeView::OnFileSave() {
    if (m_document.GetObsFile() == nullptr) return;
    // A copy, because RemoveFile closes the file before the path is used again.
    const std::string path = m_document.GetObsFile()->Path();
    if (!Save(path)) return;
    // The saved file is closed and opened again, so that the tree and the view are built from what
    // was written. When saving fails, the file stays open with its changes.
    RemoveFile();
    AddFile(path);
    BuildTree();
}

void CTestTreeView::OnFileSaveAs() {
    if (m_document.GetObsFile() == nullptr) return;
    const std::optional<std::string> name = ask_obs_file_name(this);
    if (!name) return;
    // Saving under the file's own name takes the path of a plain save, with its reopening and
    // without the question about replacing.
    if (m_document.GetObsFile()->IsOwnPath(*name)) return OnFileSave();
    if (platform::exists(*name) && !confirm_replacing(this, {*name})) return;
    if (Save(*name)) m_frame.UpdateTitles();
}

void CTestTreeView::OnFileClose() {
    const CObsFile* file = m_document.GetObsFile();
    if (file == nullptr) return;
    if (file->IsModified()) {
        const auto answer = show_message(this, QMessageBox::Warning, kAppName,
                                         "File: '" + from_path(file->Path()) + "' modified.\nSave Changes?",
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        // No gives false, and so does Yes when the save succeeds; Cancel, or Yes with a failed
        // save, gives true and keeps the file open. CloseAllFiles reads this flag to stop its
        // loop.
        m_cancelled = answer != QMessageBox::No && (answer != QMessageBox::Yes || !Save(file->Path()));
        if (m_cancelled) return;
    }
    RemoveFile();
}

void CTestTreeView::RemoveFile() {
    // The view must not outlive its file.
    CObsFile* file = m_document.GetObsFile();
    m_frame.ShowView(nullptr, TREE_ITEM_NONE);
    // ShowView(nullptr) has also cleared the document's current file, which CloseObsFile works on,
    // so it is set again.
    m_document.SetObsFile(file);
    m_document.CloseObsFile();
    {
        // Deleting the item moves the current one, and the signal for that would run OnSelChanged
        // while m_selectedRoot is being deleted.
        const QSignalBlocker quiet(this);
        const int position = indexOfTopLevelItem(m_selectedRoot);
        delete m_selectedRoot;
        // The next file takes the place of the closed one, or the one before it if that was the
        // last. Closing position 2 of three gives min(2, 1) = 1; closing the only file gives -1, a
        // null item.
        setCurrentItem(topLevelItem(std::min(position, topLevelItemCount() - 1)));
    }
    OnSelChanged();
}

// Each closing makes a neighbouring file current through RemoveFile, which keeps the loop going
// until no file is left or one stays open.
bool CTestTreeView::CloseAllFiles() {
    m_cancelled = false;
    while (m_document.GetObsFile() != nullptr && !m_cancelled) OnFileClose();
    return m_document.Files().empty();
}

void CTestTreeView::OnSplitMerge() {
    if (m_document.GetObsFile() != nullptr) split_merge_decimate(m_document, this);
}

void CTestTreeView::OnCloseEditor() {
    // Goes through the frame's closeEvent, so modified files are asked about first.
    m_frame.close();
}

}  // namespace editor
