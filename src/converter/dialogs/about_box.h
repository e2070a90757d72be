#pragma once

#include <QAbstractButton>

#include "converter/dialogs/exchange_dialog.h"

/// The application's icon, stretched over the whole control, with the background showing through.
class PELLANOR_EXPORT CBigIcon : public QAbstractButton {
    Q_OBJECT

public:
    /// Twice the size of an icon.
    explicit CBigIcon(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// Names the product and its registered user. "Name" and "Company" come from the group "2.0" of the system-wide
/// settings QTRN/KTX or, where that is missing, QTRN/Tamsk.
class PELLANOR_EXPORT CAboutBox : public CExchangeDialog {
    Q_OBJECT

public:
    explicit CAboutBox(QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
};
