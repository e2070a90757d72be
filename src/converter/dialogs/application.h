#pragma once

#include <QApplication>

#include "platform/export.h"

/// Where the application is installed; empty until CKTXApp::InitInstance has found it.
extern PELLANOR_EXPORT QString ApplicationFolder;

/// The application object of the transfer dialogs.
class PELLANOR_EXPORT CKTXApp : public QApplication {
    Q_OBJECT

public:
    using QApplication::QApplication;

    /// Registers the widget class "field" and sets ApplicationFolder. False: it opens no window that would need an
    /// event loop.
    virtual bool InitInstance();

    /// What stands before the first separator that "BIN", in capitals, follows; empty when there is none.
    static QString FolderOfProgram(const QString& program_path);
};
