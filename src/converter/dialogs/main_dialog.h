#pragma once

#include "converter/dialogs/exchange_dialog.h"
#include "converter/passes/conversion.h"

/// The main window of the transfer application: a conversion with controls for its members. It acts on no command,
/// not even OK, Cancel or closing, and opening it leaves the controls as they are. The application that shows it
/// calls UpdateData, connects the controls, and ends it with `done`.
class PELLANOR_EXPORT CKTXDlg : public CExchangeDialog, public converter::Conversion {
    Q_OBJECT

public:
    explicit CKTXDlg(QWidget* parent = nullptr);

    void accept() override {}
    void reject() override {}

    double entered_height = 0;  ///< of the antenna, m
    QString output_name;

protected:
    void DoDataExchange(CDataExchange& exchange) override;
    void OnInitDialog() override {}
};
