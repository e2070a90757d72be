#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QStringList>
#include <QWidget>

namespace editor {

/// A filter lists captions and patterns in turn.
inline constexpr const char* kObsFilter = "Obs-File (*.obs)|*.obs|All Files (*.*)|*.*";

/// Asks for existing files, and can screen the names that were selected.
class CMultiOpenFileDialog {
public:
    using Validator = std::function<bool(const std::string&)>;
    static constexpr int kAborted = -1;

    /// Without `is_valid`, every name is accepted.
    CMultiOpenFileDialog(QWidget* owner, Validator is_valid, QString filter, bool multiple, QString title = {});

    /// The number of accepted names: 0 after Cancel, kAborted when the user gave up over names that are not valid.
    int DoModal(const QString& initial_name = {});

    /// Counts through all selected names, accepted or not; empty behind the last.
    std::string GetFileName(int index) const;

    /// Replaces the heading of the message that lists the names that are not valid.
    void SetMessage(const QString& heading) { m_message = heading; }

private:
    QString RejectionText(const QStringList& rejected) const;

    QWidget* m_owner;
    Validator m_isValid;
    QString m_filter;
    bool m_multiple;
    QString m_title;
    std::optional<QString> m_message;
    QStringList m_names;
};

/// Asks for a name to write to. It does not ask about replacing a file: the final name is the caller's to make.
class CSaveFileDialog {
public:
    void Init(QWidget* owner, const QString& filter, const QString& title);
    /// True when a name was chosen.
    bool Run(const QString& initial_name = {});
    std::optional<std::string> GetFileName() const;

private:
    QWidget* m_owner = nullptr;
    QString m_filter;
    QString m_title;
    QString m_name;
};

/// The name of a ".obs" file to write, with its extension.
std::optional<std::string> ask_obs_file_name(QWidget* owner);

}  // namespace editor
