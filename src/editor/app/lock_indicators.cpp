#include "editor/app/lock_indicators.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

namespace editor {
namespace {

struct Lock {
    const char* text;
    Qt::Key key;
    quint32 modifier;  ///< its bit among the modifiers of X11 and Wayland, if it has one
};
constexpr std::array<Lock, 3> kLocks = {
    {{"CAP", Qt::Key_CapsLock, 0x02}, {"NUM", Qt::Key_NumLock, 0x10}, {"SCRL", Qt::Key_ScrollLock, 0}}};

}  // namespace

LockIndicators::LockIndicators(QStatusBar* status_bar) : QObject(status_bar) {
    for (std::size_t i = 0; i < kLocks.size(); ++i) {
        labels_[i] = new QLabel(kLocks[i].text);
        labels_[i]->setEnabled(false);
        status_bar->addPermanentWidget(labels_[i]);
    }
    QGuiApplication::instance()->installEventFilter(this);
}

bool LockIndicators::eventFilter(QObject* watched, QEvent* event) {
    // A key passes its window once, and then any number of widgets.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType()) return false;
    const auto* press = static_cast<const QKeyEvent*>(event);
    for (std::size_t i = 0; i < kLocks.size(); ++i) {
        const Lock& lock = kLocks[i];
        const bool was_on =
            lock.modifier != 0 ? (press->nativeModifiers() & lock.modifier) != 0 : labels_[i]->isEnabled();
        labels_[i]->setEnabled(was_on != (press->key() == lock.key));
    }
    return false;
}

}  // namespace editor
