/*
 * Joins the tree of open files to the view of the part selected in it. A selection reaches
 * ShowView, which commits the open cell edit, makes the file current in the document and swaps the
 * view in the right pane. A view's Modified signal runs back through UpdateTitles to the window
 * title and the tree's labels. Closing the window goes through the tree, which can keep it open.
 */
#include "editor/app/editor_frame.h"

#include <algorithm>

#include <QCloseEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include "editor/app/icons.h"
#include "editor/dialogs/messages.h"
#include "editor/views/header_view.h"
#include "editor/views/observation_view.h"
#include "editor/views/record_views.h"

namespace editor {
namespace {

constexpr int kTreeWidth = 135;  // pixels

std::unique_ptr<CTestFormView0> make_view(CObsFile& file, TreeItem part) {
    switch (part) {
        case TREE_ITEM_NONE: return nullptr;
        case TREE_ITEM_HEADER: return std::make_unique<CHeaderView2>(file);
        case TREE_ITEM_OBSERVATIONS: return std::make_unique<CObsRecView>(file);
        case TREE_ITEM_NAVIGATIONS: return std::make_unique<CNavRecView>(file);
        case TREE_ITEM_ERRORS: return std::make_unique<CErrorView>(file);
        default: break;
    }
    auto events = std::make_unique<CEventRecView>(file);
    // Event items are numbered in the order of the event kinds, from 4 on: TREE_ITEM_EVENT_COMMENT
    // is 7 and gives kind 3.
    events->SetEventKind(static_cast<obs::EventType>(part - TREE_ITEM_EVENT_EXTERN));
    return events;
}

/// Wide enough for the deepest item and for a usual file name, whatever the font.
int tree_width(const QTreeWidget& tree) {
    constexpr int kCharacters = 14;
    constexpr int kIndentations = 4;
    return std::max(kTreeWidth,
                    kIndentations * tree.indentation() + kCharacters * tree.fontMetrics().horizontalAdvance(u'0'));
}

}  // namespace

// The tree's constructor asks this frame for its document, so m_document has to stay declared
// before m_tree.
CTestSplitterFrame::CTestSplitterFrame() : m_tree(new CTestTreeView(*this)), m_rightPane(new QWidget) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(make_icon(Icon::kRecords));
    (new QVBoxLayout(m_rightPane))->setContentsMargins({});

    auto* splitter = new QSplitter;
    splitter->addWidget(m_tree);
    splitter->addWidget(m_rightPane);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({tree_width(*m_tree), 1});
    setWidget(splitter);
    m_tree->BuildTree();
}

void CTestSplitterFrame::ShowView(CObsFile* file, TreeItem part) {
    CommitEdit();
    m_document.SetObsFile(file);
    // The Events item has no view of its own, so selecting it leaves the pane as it is.
    if (file == nullptr || part != TREE_ITEM_EVENTS) {
        // The focus moves before the view that holds it is destroyed by the assignment below.
        if (m_view && m_view->Grid().hasFocus()) m_tree->setFocus();
        m_view = file != nullptr ? make_view(*file, part) : nullptr;
        if (m_view) {
            connect(m_view.get(), &CTestFormView0::Modified, this, &CTestSplitterFrame::UpdateTitles);
            m_rightPane->layout()->addWidget(m_view.get());
            m_view->OnInitialUpdate();
        }
    }
    UpdateFrameTitle();
}

void CTestSplitterFrame::UpdateFrameTitle() {
    const CObsFile* file = m_document.GetObsFile();
    setWindowTitle("Tolvern: " + (file != nullptr ? from_path(file->Path()) + (file->IsModified() ? " *" : "") : ""));
}

void CTestSplitterFrame::UpdateTitles() {
    UpdateFrameTitle();
    m_tree->UpdateFileLabel();
}

void CTestSplitterFrame::CommitEdit() {
    if (m_view) m_view->Grid().CommitEdit();
}

void CTestSplitterFrame::SwitchPane() {
    if (m_view && m_tree->hasFocus()) return m_view->setFocus();
    m_tree->setFocus();
}

// The edit is committed first, so that text still in a cell counts when the tree asks whether a
// file is modified.
void CTestSplitterFrame::closeEvent(QCloseEvent* event) {
    CommitEdit();
    if (m_tree->CloseAllFiles()) return QMdiSubWindow::closeEvent(event);
    event->ignore();
}

}  // namespace editor
