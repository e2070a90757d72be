/*
 * A dialog that is complete once constructed; the caller only runs exec().
 */
#pragma once

#include <QDialog>

namespace editor {

class CAboutDlg final : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent);
};

}  // namespace editor
