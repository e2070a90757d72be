#pragma once

#include <array>

#include <QObject>

class QLabel;
class QStatusBar;

namespace editor {

/// "CAP", "NUM" and "SCRL" in a status bar. Qt cannot be asked for the state of these keys, so it is learnt from the
/// keys that the user presses.
class LockIndicators final : public QObject {
public:
    explicit LockIndicators(QStatusBar* status_bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, 3> labels_{};
};

}  // namespace editor
