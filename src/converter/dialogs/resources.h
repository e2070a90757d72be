#pragma once

#include <map>

#include <QPixmap>
#include <QString>

#include "platform/export.h"

inline constexpr int IDS_PROGRESS_CAPTION = 104;
inline constexpr int IDS_FOLDER_MISSING = 117;
inline constexpr int IDS_EXTENSIONS_EQUAL = 132;
inline constexpr int IDS_EXTENSION_MISSING = 133;

/// The texts of the dialogs by their numbers. An application may reword them and add captions of its own.
PELLANOR_EXPORT std::map<int, QString>& StringTable();

/// The application's icon, in the system's icon size.
PELLANOR_EXPORT QPixmap ApplicationIcon();
