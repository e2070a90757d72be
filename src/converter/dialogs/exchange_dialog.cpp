/*
 * Moves values between the members of a dialog and its controls, in one direction per pass.
 * UpdateData makes a CDataExchange and hands it to the virtual DoDataExchange, where a derived
 * class names its values and control numbers. Opening the dialog runs the filling pass through
 * OnInitDialog; accept runs the saving pass and closes the dialog if nothing was refused.
 */
#include "converter/dialogs/exchange_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpressionValidator>

#include "converter/dialogs/controls.h"

void CDataExchange::Text(int id, QString& text) const {
    auto* edit = GetDlgItem<QLineEdit>(dialog, id);
    if (edit == nullptr) return;
    if (saving) {
        text = edit->text();
    } else {
        edit->setText(text);
    }
}

void CDataExchange::Path(int id, std::string& path) const {
    const QString before = QFile::decodeName(path.c_str());
    QString shown = before;
    Text(id, shown);
    // Decoding and encoding may not give back the same bytes, so a path that was not edited keeps
    // its own. When filling, `shown` does not change and nothing is written.
    if (shown != before) path = QFile::encodeName(shown).toStdString();
}

void CDataExchange::Latin1Text(int id, std::string& text, int max_length) {
    auto* edit = GetDlgItem<QLineEdit>(dialog, id);
    if (edit == nullptr || failed) return;
    if (!saving) {
        // The filling pass can run many times on one control, which needs a single validator; the
        // edit owns it.
        if (edit->validator() == nullptr) {
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(R"([\x00-\xFF]*)"), edit));
        }
        edit->setMaxLength(std::max(max_length, static_cast<int>(text.size())));  // never cut what is there
        edit->setText(QString::fromLatin1(text.c_str()));
    } else if (edit->text().size() > max_length) {
        // Reached when the member was too long to begin with: 25 characters under a limit of 20
        // get room for 25, but must be shortened before they are saved.
        Fail(id, QString("Please enter no more than %1 characters.").arg(max_length));
    } else {
        text = edit->text().toLatin1().toStdString();
    }
}

void CDataExchange::Check(int id, int& state) const {
    auto* box = GetDlgItem<QCheckBox>(dialog, id);
    if (box == nullptr) return;
    if (saving) {
        state = box->isChecked() ? 1 : 0;
    } else {
        box->setChecked(state != 0);
    }
}

void CDataExchange::Index(int id, int& index) const {
    auto* list = GetDlgItem<QComboBox>(dialog, id);
    if (list == nullptr) return;
    if (saving) {
        index = list->currentIndex();
    } else {
        list->setCurrentIndex(index);
    }
}

void CDataExchange::Fail(int id, const QString& message) {
    failed = true;
    QMessageBox::critical(&dialog, dialog.windowTitle(), message);
    if (auto* edit = GetDlgItem<QLineEdit>(dialog, id)) {
        edit->setFocus();
        edit->selectAll();
    }
}

CExchangeDialog::CExchangeDialog(const QString& title, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
}

bool CExchangeDialog::UpdateData(bool saving) {
    CDataExchange exchange{*this, saving};
    DoDataExchange(exchange);
    return !exchange.failed;
}

void CExchangeDialog::OnInitDialog() {
    UpdateData(false);
}

void CExchangeDialog::setVisible(bool visible) {
    // Showing a dialog that is already visible must not overwrite what the user has typed.
    if (visible && !isVisible()) OnInitDialog();
    QDialog::setVisible(visible);
}

void CExchangeDialog::accept() {
    if (UpdateData(true)) QDialog::accept();
}

QDialogButtonBox* CExchangeDialog::MakeButtons(QDialogButtonBox::StandardButtons buttons) {
    auto* box = new QDialogButtonBox(buttons, this);
    // The call is virtual, so the accept of the derived dialog runs.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return box;
}
