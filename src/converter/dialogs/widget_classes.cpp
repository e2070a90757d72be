/*
 * Maps names to factory functions in one table shared by the whole process.
 */
#include "converter/dialogs/widget_classes.h"

#include <map>

namespace {

std::map<QString, WidgetFactory>& factories() {
    static std::map<QString, WidgetFactory> registered;
    return registered;
}

}  // namespace

bool RegisterWidgetClass(const QString& name, WidgetFactory factory) {
    // try_emplace keeps an existing entry, so repeating a registration gives true and a different
    // factory gives false.
    return factory != nullptr && factories().try_emplace(name, factory).first->second == factory;
}

QWidget* CreateWidgetOfClass(const QString& name, QWidget* parent) {
    const auto found = factories().find(name);
    return found != factories().end() ? found->second(parent) : nullptr;
}
