#pragma once

#include "converter/dialogs/exchange_dialog.h"

/// The folders and extensions of a transfer. OK closes it only with all four given and the extensions different.
class PELLANOR_EXPORT COptionsDlg : public CExchangeDialog {
    Q_OBJECT

public:
    explicit COptionsDlg(QWidget* parent = nullptr);

    void accept() override;

    QString input_folder;
    QString output_folder;
    QString obs_extension;
    QString nav_extension;
    int single_only = 0;

protected:
    void DoDataExchange(CDataExchange& exchange) override;
};
