/*
 * A timer copies the worker's status into the label and the bar every 40 ms until the worker no
 * longer runs. The dialog closes with accept() after success and failure alike, and with reject()
 * on Cancel. Cancel does not stop the worker here; that is left to the worker's owner.
 */
#include "editor/dialogs/progress_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "editor/dialogs/messages.h"

namespace editor {

// The worker is held by reference and must outlive the dialog. The label starts with a line break
// to reserve two lines.
CTestProgress::CTestProgress(const SplitWorker& worker, QWidget* parent)
    : QDialog(parent), m_worker(worker), m_text(new QLabel("\n")), m_bar(new QProgressBar) {
    constexpr int kWidthInCharacters = 56;
    constexpr std::chrono::milliseconds kLookEvery{40};
    setWindowTitle(kAppName);
    m_text->setTextFormat(Qt::PlainText);
    m_bar->setMinimumWidth(kWidthInCharacters * fontMetrics().averageCharWidth());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    layout->addWidget(buttons);

    connect(&m_timer, &QTimer::timeout, this, &CTestProgress::Update);
    m_timer.start(kLookEvery);
}

void CTestProgress::Update() {
    const SplitStatus status = m_worker.status();
    if (status.state == SplitStatus::State::kRunning) {
        m_text->setText(from_path(status.text));
        m_bar->setValue(status.percent);
        return;
    }
    // Must come before show_error: its event loop would let the timer fire again, and each Update
    // would open another message.
    m_timer.stop();
    if (status.state == SplitStatus::State::kFailed) show_error(this, from_path(status.text));
    accept();
}

}  // namespace editor
