#pragma once

#include <string>
#include <vector>

#include <QMessageBox>

namespace editor {

inline constexpr const char* kAppName = "Tolvern";

/// Between the bytes of a path, or of a text that holds one, and what is shown.
QString from_path(const std::string& path);
std::string to_path(const QString& text);

/// Waits for the answer.
QMessageBox::StandardButton show_message(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                         const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                         QMessageBox::StandardButton preferred = QMessageBox::NoButton);
void show_error(QWidget* parent, const QString& text, const QString& caption = kAppName);

/// For use while a cell's editor is being closed, which must not be interrupted by another window.
void show_warning_soon(QWidget* parent, const QString& text);

/// True when there is nothing to replace or the user agrees.
bool confirm_replacing(QWidget* parent, const std::vector<std::string>& existing_files);

/// Shows the wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace editor
