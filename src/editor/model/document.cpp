#include "editor/model/document.h"

#include "platform/trace.h"

namespace editor {

bool CTolvernDoc::AddObsFile(const std::string& path) {
    auto file = std::make_unique<CObsFile>(path);
    if (!file->Open()) return false;
    m_current = m_obsFiles.emplace_back(std::move(file)).get();
    return true;
}

void CTolvernDoc::CloseObsFile() {
    if (std::erase_if(m_obsFiles, [this](const auto& file) { return file.get() == m_current; }) == 0) {
        platform::trace("ERROR: obsFile not in list??\n");
    }
    m_current = nullptr;
}

}  // namespace editor
