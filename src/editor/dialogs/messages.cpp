/*
 * Message boxes, path conversion and the wait cursor for the other dialogs. The boxes all go
 * through show_message, which blocks until the user answers; show_warning_soon only puts that call
 * off until the event loop runs again.
 */
#include "editor/dialogs/messages.h"

#include <QFile>
#include <QGuiApplication>
#include <QTimer>

namespace editor {

QString from_path(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

std::string to_path(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

QMessageBox::StandardButton show_message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                         const QString& text, QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton preferred) {
    QMessageBox box(icon, caption, text, buttons, parent);
    // Otherwise Qt might take a path or text with angle brackets for rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(preferred);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void show_error(QWidget* parent, const QString& text, const QString& caption) {
    show_message(parent, QMessageBox::Critical, caption, text);
}

void show_warning_soon(QWidget* parent, const QString& text) {
    QWidget* window = parent->window();
    // With the window as context, the call is dropped if the window is destroyed first; the check
    // inside covers one that was merely closed.
    QTimer::singleShot(0, window, [window, text] {
        if (window->isVisible()) show_message(window, QMessageBox::Warning, "Tolvern: Warning", text);
    });
}

bool confirm_replacing(QWidget* parent, const std::vector<std::string>& existing_files) {
    if (existing_files.empty()) return true;
    const QString first = from_path(existing_files.front());
    // The count goes in first, at %1, and the name last, so a "%1" within the file name is left
    // alone. Three files give "File 'a.obs' and 2 more already exist."
    const QString text =
        existing_files.size() == 1
            ? QString("File '%1' already exists.\nReplace it?").arg(first)
            : QString("File '%2' and %1 more already exist.\nReplace them?").arg(existing_files.size() - 1).arg(first);
    // No is the default button, so a hasty Enter keeps the files.
    return show_message(parent, QMessageBox::Warning, kAppName, text, QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::No) == QMessageBox::Yes;
}

// Qt stacks override cursors, so these objects may be nested.
WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace editor
