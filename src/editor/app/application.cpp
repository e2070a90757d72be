#include "editor/app/application.h"

#include "platform/path.h"

namespace editor {

void CTolvernApp::InitInstance(const std::vector<std::string>& paths) {
    m_mainFrame.show();
    CTestSplitterFrame& editor = m_mainFrame.NewEditor();
    // The bytes of a name are kept as given: old field files have names that are not UTF-8.
    const std::string here = platform::current_directory();
    for (const std::string& path : paths) {
        const std::string located = platform::locate(path);
        editor.Document().OnOpenDocument(located.starts_with('/') || here.empty() ? located : here + '/' + located);
    }
    editor.Tree().BuildTree();
}

}  // namespace editor
