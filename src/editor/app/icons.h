#pragma once

#include <QIcon>

namespace editor {

enum class Icon {
    kApplication,
    kNewEditor,
    kOpen,
    kSave,
    kSaveAs,
    kClose,
    kCloseAll,
    kSplitMerge,
    kAbout,
    kFile,
    kHeader,
    kRecords,
    kPositions,
    kErrors,
};

/// Icons are drawn, so they are sharp at every size and need no files.
QIcon make_icon(Icon icon);

}  // namespace editor
