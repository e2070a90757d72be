#pragma once

#include <QDialog>
#include <QTimer>

#include "editor/model/split_worker.h"

class QLabel;
class QProgressBar;

namespace editor {

/// Shows how far a worker is, and closes when it has finished or the user cancels. The dialog looks at the worker
/// from time to time, so that the worker need not know of any window.
class CTestProgress final : public QDialog {
public:
    CTestProgress(const SplitWorker& worker, QWidget* parent);

private:
    void Update();

    const SplitWorker& m_worker;
    QLabel* m_text;
    QProgressBar* m_bar;
    QTimer m_timer;
};

}  // namespace editor
