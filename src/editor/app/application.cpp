#include "editor/app/application.h"

#include <filesystem>

#include "platform/path.h"

namespace editor {

void CTolvernApp::InitInstance(const std::vector<std::string>& paths) {
    m_mainFrame.show();
    CTestSplitterFrame& editor = m_mainFrame.NewEditor();
    // The bytes of a name are kept as given: old field files have names that are not UTF-8.
    const std::filesystem::path here = platform::current_directory();
    for (const std::string& path : paths) editor.Document().OnOpenDocument(here / platform::locate(path));
    editor.Tree().BuildTree();
}

}  // namespace editor
