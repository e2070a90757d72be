#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/model/obs_file.h"

namespace editor {

/// The files that are open in one editor window, one of which may be the current one. Closing a file, or destroying
/// the document, discards edits without a question: asking is the window's job.
class CTolvernDoc {
public:
    /// The current file, or null.
    CObsFile* GetObsFile() const { return m_current; }

    /// In the order of adding.
    const std::vector<std::unique_ptr<CObsFile>>& Files() const { return m_obsFiles; }

    /// Opens a file and makes it the current one. False, with nothing changed, when it cannot be opened.
    bool AddObsFile(const std::string& path);

    /// Like AddObsFile, for callers that have nobody to tell of a failure.
    void OnOpenDocument(const std::string& path) { AddObsFile(path); }

    /// Closes the current file; afterwards there is none.
    void CloseObsFile();

    void SelectObsFile(std::size_t index) { m_current = m_obsFiles.at(index).get(); }
    /// One of this document's files, or null.
    void SetObsFile(CObsFile* file) { m_current = file; }

private:
    std::vector<std::unique_ptr<CObsFile>> m_obsFiles;
    CObsFile* m_current = nullptr;
};

}  // namespace editor
