#pragma once

#include <QWidget>

// The controls of a dialog go by number, which is their object name.

/// Gives a control its number.
template <typename Widget>
Widget* WithId(int id, Widget* control) {
    control->setObjectName(QString::number(id));
    return control;
}

/// Null when the dialog has no control of that number and type.
template <typename Widget = QWidget>
Widget* GetDlgItem(const QWidget& dialog, int id) {
    return dialog.findChild<Widget*>(QString::number(id));
}
