#pragma once

#include <QString>
#include <QWidget>

#include "platform/export.h"

/// Makes a widget that its parent owns.
using WidgetFactory = QWidget* (*)(QWidget* parent);

/// Lets dialogs make a kind of widget by name. The first registration of a name stands; the result tells whether
/// the name now belongs to this factory.
PELLANOR_EXPORT bool RegisterWidgetClass(const QString& name, WidgetFactory factory);

/// Null for a name that is not registered.
PELLANOR_EXPORT QWidget* CreateWidgetOfClass(const QString& name, QWidget* parent);
