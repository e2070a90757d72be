#pragma once

#include <string>
#include <vector>

#include "editor/app/main_frame.h"

namespace editor {

/// Tolvern. A QApplication has to exist before it.
class CTolvernApp {
public:
    /// Shows the main window with one editor window, and opens the files in it. Those that cannot be opened are
    /// skipped.
    void InitInstance(const std::vector<std::string>& paths);

    CMainFrame& MainFrame() { return m_mainFrame; }

private:
    CMainFrame m_mainFrame;
};

}  // namespace editor
