/*
 * Builds the main window in its constructor: a tabbed MDI area in the centre, with menus and a
 * toolbar that share the same actions. A command for an editor goes through AddEditorCommand,
 * which files the action in one of two lists and, when triggered, calls a handler on the tree of
 * the editor active at that moment. EnableCommands greys the actions in those lists by the active
 * editor's state. It runs after a change of active window and after a change of an editor's title,
 * so the title signal is what keeps the commands in step with the files. Closing the window closes
 * the editors one by one, and any of them can stop it.
 */
#include "editor/app/main_frame.h"

#include <optional>

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>

#include "editor/app/icons.h"
#include "editor/app/lock_indicators.h"
#include "editor/dialogs/about_dialog.h"
#include "editor/dialogs/messages.h"

namespace editor {
namespace {

constexpr QSize kWindowSize(1280, 760);
constexpr QSize kToolIconSize(16, 16);

}  // namespace

// An aggregate with defaults, so a call may leave out trailing fields, but must keep the order.
struct CMainFrame::Command {
    const char* text;
    const char* status;
    const char* tool_tip = "";
    std::optional<Icon> icon = {};
    const char* shortcut = "";
};

CMainFrame::CMainFrame() : m_editors(new QMdiArea) {
    setWindowTitle(kAppName);
    setWindowIcon(make_icon(Icon::kApplication));
    // boundedTo takes the smaller value in each direction: with 1024 x 800 available, the window
    // becomes 1024 x 760.
    resize(kWindowSize.boundedTo(screen()->availableSize()));

    m_editors->setViewMode(QMdiArea::TabbedView);
    m_editors->setDocumentMode(true);
    m_editors->setTabsClosable(true);
    // QMdiArea has a tab bar only in tabbed view, so this must follow setViewMode; before it,
    // findChild would return null.
    m_editors->findChild<QTabBar*>()->setExpanding(false);
    setCentralWidget(m_editors);
    connect(m_editors, &QMdiArea::subWindowActivated, this, &CMainFrame::OnEditorActivated);

    statusBar()->addWidget(new QLabel("Ready"));
    // Owned by the status bar, which it takes as its parent.
    new LockIndicators(statusBar());

    QToolBar& tools = *addToolBar("Toolbar");
    tools.setIconSize(kToolIconSize);
    AddFileCommands(*menuBar()->addMenu("&File"), tools);
    AddViewCommands(*menuBar()->addMenu("&View"), tools);
    QAction* about = AddCommand(*menuBar()->addMenu("&Help"),
                                {"&About Tolvern...", "Display program information", "About", Icon::kAbout});
    connect(about, &QAction::triggered, this, [this] { CAboutDlg(this).exec(); });
    tools.addAction(about);

    // These shortcuts are not in the lists of EnableCommands and stay active without an editor,
    // hence the null check.
    for (const char* key : {"F6", "Shift+F6"}) {
        new QShortcut(QKeySequence(key), this, this, [this] {
            if (ActiveEditor() != nullptr) ActiveEditor()->SwitchPane();
        });
    }
    // Comes last, because it walks the lists that the Add functions have just filled.
    EnableCommands();
}

CMainFrame::~CMainFrame() {
    // The editor windows go after this class's members, and would report their going to them.
    m_editors->disconnect(this);
}

void CMainFrame::AddFileCommands(QMenu& menu, QToolBar& tools) {
    using Tree = CTestTreeView;
    QAction* create =
        AddCommand(menu, {"&New\tStrg+N", "Observation File Editor", "New Editor", Icon::kNewEditor, "Ctrl+N"});
    // Connected directly and kept out of both lists, so that it also works when no editor is open.
    connect(create, &QAction::triggered, this, [this] { NewEditor(); });
    // Needs an editor but no file: the active editor's tree does the opening, and it may still be
    // empty.
    QAction* open = AddEditorCommand(menu, {"&Open...", "Open OBS File", "Open OBS", Icon::kOpen, "Ctrl+O"},
                                     &Tree::OnFileOpen, false);
    QAction* close_one =
        AddEditorCommand(menu, {"&Close", "Close selected Obs-File", "Close", Icon::kClose}, &Tree::OnFileClose, true);
    QAction* close_all = AddEditorCommand(menu, {"Close &All", "Close all OBS files", "Close All", Icon::kCloseAll},
                                          &Tree::OnFileCloseAll, true);
    menu.addSeparator();
    QAction* save =
        AddEditorCommand(menu, {"&Save", "Save Obs File", "Save OBS", Icon::kSave, "Ctrl+S"}, &Tree::OnFileSave, true);
    QAction* save_as = AddEditorCommand(menu, {"Sa&ve As...", "Save OBS File as...", "Save As...", Icon::kSaveAs},
                                        &Tree::OnFileSaveAs, true);
    menu.addSeparator();
    QAction* split = AddEditorCommand(
        menu, {"Split/&Merge/Decimate...", "Split&Merge/Decimate", "Split&Merge/Decimate", Icon::kSplitMerge},
        &Tree::OnSplitMerge, true);
    menu.addSeparator();
    AddEditorCommand(menu, {"Close E&ditor", "Close this editor and its files"}, &Tree::OnCloseEditor, false);
    menu.addSeparator();
    // close() sends a closeEvent, so Exit asks the same questions as the window's own close
    // button.
    connect(AddCommand(menu, {"&Exit", "Quit, after asking about modified files"}), &QAction::triggered, this,
            &QWidget::close);

    // The toolbar holds the very actions of the menu, so enabling or disabling one changes both
    // places.
    tools.addActions({create, open, save, save_as});
    tools.addSeparator();
    tools.addActions({close_one, close_all});
    tools.addSeparator();
    tools.addAction(split);
}

void CMainFrame::AddViewCommands(QMenu& menu, QToolBar& tools) {
    // Qt keeps this action's check mark in step with the toolbar, however it is hidden. A status
    // bar offers no such action, so its own is made below.
    QAction* toolbar = tools.toggleViewAction();
    toolbar->setText("&Toolbar");
    toolbar->setStatusTip("Show or hide the toolbar");
    menu.addAction(toolbar);

    QAction* status_bar = AddCommand(menu, {"&Status Bar", "Show or hide the status bar"});
    status_bar->setCheckable(true);
    status_bar->setChecked(true);
    connect(status_bar, &QAction::toggled, statusBar(), &QWidget::setVisible);
}

QAction* CMainFrame::AddCommand(QMenu& menu, const Command& command) {
    QAction* action = menu.addAction(command.text);
    action->setStatusTip(command.status);
    action->setToolTip(command.tool_tip);
    action->setShortcut(QKeySequence(command.shortcut));
    if (command.icon) action->setIcon(make_icon(*command.icon));
    return action;
}

// The action goes into exactly one list. needs_file is the stricter condition, since
// EnableCommands asks there for an editor as well.
QAction* CMainFrame::AddEditorCommand(QMenu& menu, const Command& command, void (CTestTreeView::*handler)(),
                                      bool needs_file) {
    QAction* action = AddCommand(menu, command);
    (needs_file ? m_needFile : m_needEditor).push_back(action);
    connect(action, &QAction::triggered, this, [this, handler] {
        CTestSplitterFrame* editor = ActiveEditor();
        if (editor == nullptr) return;
        // Must precede the handler, so that an edit still open in a cell is finished before the
        // command works on the document.
        editor->CommitEdit();
        (editor->Tree().*handler)();
    });
    return action;
}

void CMainFrame::OnEditorActivated() {
    // Coming back from a dialog or another program is no change of editor, and leaves the focus where it was.
    CTestSplitterFrame* editor = ActiveEditor();
    if (editor != nullptr && editor != m_lastActive) editor->Tree().setFocus();
    // A QPointer turns null when its editor is deleted, so a new editor at the same address still
    // counts as a change.
    m_lastActive = editor;
    EnableCommands();
}

void CMainFrame::EnableCommands() {
    CTestSplitterFrame* editor = ActiveEditor();
    for (QAction* action : m_needEditor) action->setEnabled(editor != nullptr);
    for (QAction* action : m_needFile) action->setEnabled(editor != nullptr && !editor->Document().Files().empty());
    // Without a file the title falls back to the application's name, even if an editor is active.
    const bool has_file = editor != nullptr && editor->Document().GetObsFile() != nullptr;
    setWindowTitle(has_file ? editor->windowTitle() : kAppName);
}

CTestSplitterFrame& CMainFrame::NewEditor() {
    auto* editor = new CTestSplitterFrame;
    // The MDI area takes ownership of the editor.
    m_editors->addSubWindow(editor);
    connect(editor, &QWidget::windowTitleChanged, this, [this, editor](QString title) {
        // A tab takes an ampersand in a path for the mark of a mnemonic.
        const auto tab = static_cast<int>(m_editors->subWindowList().indexOf(editor));
        // The tabs follow the default order of subWindowList(), so the index fits both. "a&b.obs"
        // is set as "a&&b.obs" and drawn as "a&b.obs"; title is taken by value because replace()
        // changes it in place.
        m_editors->findChild<QTabBar*>()->setTabText(tab, title.replace(u'&', "&&"));
        EnableCommands();
    });
    editor->showMaximized();
    m_editors->setActiveSubWindow(editor);
    // Called directly so that the state is right even if activation has not been signalled yet. If
    // it has, the editor equals m_lastActive and only the commands are refreshed.
    OnEditorActivated();
    return *editor;
}

CTestSplitterFrame* CMainFrame::ActiveEditor() const {
    // Unlike activeSubWindow(), currentSubWindow() still names the editor while a dialog or
    // another program has the focus. The cast passes null through.
    return qobject_cast<CTestSplitterFrame*>(m_editors->currentSubWindow());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The list is a copy, so editors may go while it is walked. Each is brought to the front
    // before it is asked to close. If the second of three refuses, the first is already closed and
    // the third is not asked.
    for (QMdiSubWindow* editor : m_editors->subWindowList()) {
        m_editors->setActiveSubWindow(editor);
        if (!editor->close()) return event->ignore();
    }
    event->accept();
}

}  // namespace editor
