#pragma once

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "converter/dialogs/controls.h"

namespace converter {

/// A numbered button that Enter does not press.
inline QPushButton* make_button(int id, const QString& text) {
    auto* button = WithId(id, new QPushButton(text));
    button->setAutoDefault(false);
    return button;
}

/// A labelled control with a button behind it.
inline void add_row(QFormLayout& form, const QString& text, QWidget* control, QPushButton* button) {
    auto* label = new QLabel(text);
    auto* row = new QHBoxLayout;
    row->addWidget(control);
    row->addWidget(button);
    form.addRow(label, row);
    label->setBuddy(control);
}

}  // namespace converter
