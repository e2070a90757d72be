/*
 * Wraps QFileDialog for opening and for saving. Both ways go through ask(), which translates the
 * filter string and returns an empty list after Cancel. The opening dialog can screen the chosen
 * names with a validator and start again on Retry. Names stay QString inside the classes and
 * become path bytes only through to_path.
 */
#include "editor/dialogs/file_dialogs.h"

#include <utility>

#include <QFileDialog>

#include "editor/dialogs/messages.h"
#include "editor/model/file_names.h"

namespace editor {
namespace {

/// Runs the dialog; no name after Cancel.
QStringList ask(QFileDialog& dialog, const QString& filter, const QString& initial_name) {
    // Captions sit at even places and patterns at odd ones. "Obs-File (*.obs)|*.obs" gives the
    // pattern list "*.obs *.OBS", while "*.*" becomes "*", which also matches names without a dot.
    // A caption without a pattern after it is dropped.
    QStringList filters;
    const QStringList parts = filter.split(u'|');
    for (int i = 1; i < parts.size(); i += 2) {
        // Field files have names in capitals, and not always an extension.
        const QString patterns = parts[i] == u"*.*" ? QString("*") : parts[i] + u' ' + parts[i].toUpper();
        filters << parts[i - 1] + " (" + patterns + u')';
    }
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    dialog.selectFile(initial_name);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

}  // namespace

CMultiOpenFileDialog::CMultiOpenFileDialog(QWidget* owner, Validator is_valid, QString filter, bool multiple,
                                           QString title)
    : m_owner(owner),
      m_isValid(std::move(is_valid)),
      m_filter(std::move(filter)),
      m_multiple(multiple),
      m_title(std::move(title)) {}

// Each round builds a new dialog, and Retry starts it without the initial name. After Cancel
// nothing is selected, so nothing is rejected and the result is 0. With three names of which one
// is rejected, Ignore returns 2 and an answer other than Retry or Ignore returns kAborted.
int CMultiOpenFileDialog::DoModal(const QString& initial_name) {
    for (QString name = initial_name;; name.clear()) {
        QFileDialog dialog(m_owner, m_title);
        dialog.setFileMode(m_multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        m_names = ask(dialog, m_filter, name);

        QStringList rejected;
        for (const QString& selected : std::as_const(m_names)) {
            if (m_isValid && !m_isValid(to_path(selected))) rejected << selected;
        }
        const auto accepted = static_cast<int>(m_names.size() - rejected.size());
        if (rejected.isEmpty()) return accepted;

        const auto answer = show_message(nullptr, QMessageBox::Critical, "Error:", RejectionText(rejected),
                                         QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        if (answer != QMessageBox::Retry) return answer == QMessageBox::Ignore ? accepted : kAborted;
    }
}

QString CMultiOpenFileDialog::RejectionText(const QStringList& rejected) const {
    constexpr int kMaxListed = 10;
    const QString heading = QString("The following file") + (rejected.size() == 1 ? " is" : "s are") + " not valid:";
    return m_message.value_or(heading) + "\n\n" + rejected.mid(0, kMaxListed).join(u'\n') +
           (rejected.size() >= kMaxListed ? "\n...\n" : "\n");
}

std::string CMultiOpenFileDialog::GetFileName(int index) const {
    return to_path(m_names.value(index));
}

void CSaveFileDialog::Init(QWidget* owner, const QString& filter, const QString& title) {
    m_owner = owner;
    m_filter = filter;
    m_title = title;
}

bool CSaveFileDialog::Run(const QString& initial_name) {
    QFileDialog dialog(m_owner, m_title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // value(0) is empty after Cancel, so a cancelled run also clears the name of an earlier one.
    m_name = ask(dialog, m_filter, initial_name).value(0);
    return !m_name.isEmpty();
}

std::optional<std::string> CSaveFileDialog::GetFileName() const {
    return m_name.isEmpty() ? std::nullopt : std::optional(to_path(m_name));
}

std::optional<std::string> ask_obs_file_name(QWidget* owner) {
    CSaveFileDialog dialog;
    dialog.Init(owner, kObsFilter, "Save Obs-File");
    dialog.Run();
    const std::optional<std::string> name = dialog.GetFileName();
    // The extension is added after the dialog has closed, so the result may name another file than
    // the one picked. Whoever writes it must check for an existing file, as
    // CSplitMergeDlg::Confirm does.
    return name ? std::optional(with_obs_extension(*name)) : std::nullopt;
}

}  // namespace editor
