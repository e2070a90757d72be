#pragma once

#include <string>

#include <QDialog>
#include <QDialogButtonBox>

#include "platform/export.h"

/// One pass over a dialog's members and controls. A control that the dialog lacks is passed over.
struct PELLANOR_EXPORT CDataExchange {
    void Text(int id, QString& text) const;
    void Path(int id, std::string& path) const;
    /// A text for a file header. One that is too long is reported on saving, which then fails.
    void Latin1Text(int id, std::string& text, int max_length);
    void Check(int id, int& state) const;
    /// The selected entry of a drop-down list; -1 for none.
    void Index(int id, int& index) const;

    /// Shows an error, selects the whole text of the control, gives it the focus and marks the pass as failed.
    void Fail(int id, const QString& message);

    QWidget& dialog;
    bool saving;  ///< from the controls into the members
    bool failed = false;
};

/// A dialog whose values are members: they fill the controls each time it opens, and OK takes them back.
class PELLANOR_EXPORT CExchangeDialog : public QDialog {
    Q_OBJECT

public:
    /// False when a value was refused.
    bool UpdateData(bool saving);

    void setVisible(bool visible) override;
    void accept() override;

protected:
    CExchangeDialog(const QString& title, QWidget* parent);

    virtual void DoDataExchange(CDataExchange& /*exchange*/) {}
    virtual void OnInitDialog();

    /// Buttons that lead to `accept` and `reject`.
    QDialogButtonBox* MakeButtons(QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok |
                                                                              QDialogButtonBox::Cancel);
};
