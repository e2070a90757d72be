/*
 * Lays out the program's icon, name and description above an OK button, all in the constructor.
 */
#include "editor/dialogs/about_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "editor/dialogs/messages.h"

namespace editor {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    constexpr int kIconSize = 48;
    constexpr int kIconGap = 16;
    setWindowTitle("About Tolvern");

    auto* icon = new QLabel;
    // The dialog sets no icon of its own, so windowIcon() finds the one of the parent window.
    icon->setPixmap(windowIcon().pixmap(kIconSize));
    auto* name = new QLabel(kAppName);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // Keeps the dialog at the size of its contents, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setHorizontalSpacing(kIconGap);
    // Spans rows 0 and 1, beside both texts.
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(name, 0, 1);
    layout->addWidget(new QLabel("Numerical Observation File Editor"), 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
}

}  // namespace editor
