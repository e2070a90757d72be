#pragma once

#include <QPointer>

#include "converter/dialogs/exchange_dialog.h"

class QProgressBar;

/// A modeless progress window for work that runs on the user interface's thread. Its owner is disabled while it
/// stands, and Cancel only raises a flag for the work to poll.
class PELLANOR_EXPORT CProgressDlg : public CExchangeDialog {
    Q_OBJECT

public:
    /// The caption is a number in StringTable(); 0 stands for IDS_PROGRESS_CAPTION.
    explicit CProgressDlg(int caption_id = 0);
    ~CProgressDlg() override;

    /// Shows the window over the one that holds `owner`, or else the active one. False when it stands already.
    bool Create(QWidget* owner = nullptr);
    /// Enables the owner again, if Create disabled it, and hides the window.
    void DestroyWindow();

    void SetStatus(const QString& text);
    void SetRange(int lower, int upper);
    /// Returns the previous step.
    int SetStep(int step);

    /// Each handles the waiting events first, and returns the previous position. StepIt starts again at the lower
    /// bound once it passes the upper; the other two stop at the bounds.
    int SetPos(int position);
    int OffsetPos(int offset);
    int StepIt();

    void PumpMessages();
    /// Whether Cancel was pressed since the last call.
    bool CheckCancelButton();

    void accept() override {}
    void reject() override;

protected:
    void OnInitDialog() override;
    void hideEvent(QHideEvent* event) override;

private:
    int MoveTo(qint64 position);
    void ReEnableOwner();

    int caption_id_;
    QProgressBar* bar_;
    int step_ = 10;
    bool cancelled_ = false;
    QPointer<QWidget> disabled_owner_;
};
