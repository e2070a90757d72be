/*
 * Shows how far a long task has come while that task occupies the user interface thread. Create
 * disables the owner window and remembers it, and every way of closing ends in ReEnableOwner. The
 * position setters run the waiting events before they move the bar, and that is when a click on
 * Cancel can reach reject(). The flag set there stays up until CheckCancelButton reads and clears
 * it, so the work has to poll.
 */
#include "converter/dialogs/progress_dialog.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWindow>

#include "converter/dialogs/controls.h"
#include "converter/dialogs/resources.h"

namespace {

constexpr int kBar = 1003;
constexpr int kStatus = 1005;

}  // namespace

CProgressDlg::CProgressDlg(int caption_id)
    : CExchangeDialog({}, nullptr),
      caption_id_(caption_id != 0 ? caption_id : IDS_PROGRESS_CAPTION),
      bar_(WithId(kBar, new QProgressBar(this))) {
    auto* status = WithId(kStatus, new QLabel);
    status->setTextFormat(Qt::PlainText);
    auto* column = new QVBoxLayout(this);
    column->addWidget(status);
    column->addWidget(bar_);
    column->addWidget(MakeButtons(QDialogButtonBox::Cancel));
    setMinimumWidth(50 * fontMetrics().averageCharWidth());
    SetRange(0, 100);
}

// A local dialog that goes out of scope early, by a return or an exception, still gives its owner
// back.
CProgressDlg::~CProgressDlg() {
    DestroyWindow();
}

bool CProgressDlg::Create(QWidget* owner) {
    if (isVisible()) return false;
    QWidget* window = owner != nullptr ? owner->window() : QApplication::activeWindow();
    // A window that was already disabled is not remembered, so closing does not enable what
    // something else had disabled.
    if (window != nullptr && window->isEnabled()) {
        window->setEnabled(false);
        disabled_owner_ = window;
    }
    // Makes the native window without showing it, because the transient parent is set on its
    // handle before show().
    create();
    if (windowHandle() == nullptr) {
        ReEnableOwner();
        return false;
    }
    if (window != nullptr) {
        // Not made its child, which would be disabled and deleted with it.
        windowHandle()->setTransientParent(window->windowHandle());
        adjustSize();
        move(window->geometry().center() - rect().center());
    }
    show();
    return true;
}

// Clearing the pointer makes a second call do nothing, and QPointer turns null by itself if the
// owner was deleted meanwhile.
void CProgressDlg::ReEnableOwner() {
    if (disabled_owner_) disabled_owner_->setEnabled(true);
    disabled_owner_.clear();
}

void CProgressDlg::DestroyWindow() {
    ReEnableOwner();
    hide();
}

void CProgressDlg::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) ReEnableOwner();  // being minimised is spontaneous
    CExchangeDialog::hideEvent(event);
}

void CProgressDlg::OnInitDialog() {
    CExchangeDialog::OnInitDialog();
    bar_->setValue(bar_->minimum());
    setWindowTitle(StringTable()[caption_id_]);
}

void CProgressDlg::SetStatus(const QString& text) {
    GetDlgItem<QLabel>(*this, kStatus)->setText(text);
}

void CProgressDlg::SetRange(int lower, int upper) {
    // Read first, because QProgressBar resets itself when its value falls outside the new range. A
    // position of 80 under 0 to 100 becomes 50 under 0 to 50.
    const int position = bar_->value();
    bar_->setRange(lower, upper);
    MoveTo(position);
}

int CProgressDlg::SetStep(int step) {
    return std::exchange(step_, step);
}

// Takes 64 bits so that a sum beyond the range of int is clamped to the bounds instead of
// overflowing.
int CProgressDlg::MoveTo(qint64 position) {
    const int previous = bar_->value();
    bar_->setValue(static_cast<int>(std::clamp<qint64>(position, bar_->minimum(), bar_->maximum())));
    return previous;
}

int CProgressDlg::SetPos(int position) {
    PumpMessages();
    return MoveTo(position);
}

int CProgressDlg::OffsetPos(int offset) {
    PumpMessages();
    return MoveTo(qint64{bar_->value()} + offset);
}

int CProgressDlg::StepIt() {
    PumpMessages();
    // From 95 in 0 to 100 with a step of 10, done is 105 and the bar goes to 5. Landing exactly on
    // 100 stays there, and an empty range skips the remainder, which would divide by zero.
    const qint64 range = qint64{bar_->maximum()} - bar_->minimum();
    const qint64 done = qint64{bar_->value()} - bar_->minimum() + step_;
    return MoveTo(bar_->minimum() + (done > range && range > 0 ? done % range : done));
}

void CProgressDlg::PumpMessages() {
    QCoreApplication::processEvents();
}

bool CProgressDlg::CheckCancelButton() {
    PumpMessages();
    return std::exchange(cancelled_, false);
}

void CProgressDlg::reject() {
    cancelled_ = true;
}
