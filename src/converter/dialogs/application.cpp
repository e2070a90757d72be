/*
 * Prepares at start-up what the dialogs share: a widget class and the installation folder.
 */
#include "converter/dialogs/application.h"

#include <algorithm>

#include <QRegularExpression>

#include "converter/dialogs/field_control.h"

QString ApplicationFolder;

bool CKTXApp::InitInstance() {
    RegisterFieldClass();
    ApplicationFolder = FolderOfProgram(applicationFilePath());
    return false;
}

QString CKTXApp::FolderOfProgram(const QString& program_path) {
    // Without a match indexOf gives -1, for which left() would return the whole path.
    return program_path.left(std::max<qsizetype>(program_path.indexOf(QRegularExpression(R"([/\\]BIN)")), 0));
}
