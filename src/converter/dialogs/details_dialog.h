#pragma once

#include "converter/dialogs/exchange_dialog.h"
#include "converter/rinex/obs_header_settings.h"

/// Edits the nine texts of an observation header, each up to the width that RINEX gives it.
class PELLANOR_EXPORT CDetailsDlg : public CExchangeDialog {
    Q_OBJECT

public:
    explicit CDetailsDlg(QWidget* parent = nullptr);

    converter::CRinexObsHeaderSettings settings;

protected:
    void DoDataExchange(CDataExchange& exchange) override;
};
