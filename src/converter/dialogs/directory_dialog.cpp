#include "converter/dialogs/directory_dialog.h"

#include <utility>

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShowEvent>

// The names of the child widgets are those of Qt's own file dialog. One that a later Qt lacks is passed over.

namespace {

/// Given a file, Qt's dialog would select it and so list it among the folders.
QString folder_of(const QString& file_name) {
    const QFileInfo file(file_name);
    return file_name.isEmpty() || file.isDir() ? file_name : file.path();
}

}  // namespace

CDirectoryDlg::CDirectoryDlg(bool open, const QString& default_extension, const QString& file_name, Options flags,
                             const QString& name_filter, QWidget* parent)
    : QFileDialog(parent, "Select Folder", folder_of(file_name), name_filter) {
    setOptions(flags | DontUseNativeDialog);
    setAcceptMode(open ? AcceptOpen : AcceptSave);
    setDefaultSuffix(default_extension);
    setFileMode(AnyFile);
    setOption(ShowDirsOnly);
    setViewMode(List);
}

void CDirectoryDlg::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    if (event->spontaneous()) return;
    for (const char* name : {"fileNameLabel", "fileNameEdit", "fileTypeLabel", "fileTypeCombo"}) {
        if (auto* control = findChild<QWidget*>(name)) control->hide();
    }
    // A file dialog is not accepted without a file name.
    if (auto* edit = findChild<QLineEdit*>("fileNameEdit")) edit->setText("Junk");
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        // Qt's own button reads "Open" while a folder is highlighted, which is not what it would do here.
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        if (ok == nullptr) ok = buttons->addButton(QDialogButtonBox::Ok);
        buttons->setOrientation(Qt::Horizontal);
        buttons->button(acceptMode() == AcceptOpen ? QDialogButtonBox::Open : QDialogButtonBox::Save)->hide();
        ok->setFocus();
    }
    first_paint_ = true;
}

void CDirectoryDlg::paintEvent(QPaintEvent* event) {
    QFileDialog::paintEvent(event);
    if (std::exchange(first_paint_, false)) SelectFirstFolder();
}

void CDirectoryDlg::SelectFirstFolder() {
    auto* list = findChild<QListView*>("listView");
    if (list == nullptr) return;
    QAbstractItemModel* model = list->model();
    if (model->rowCount(list->rootIndex()) == 0) {
        // The folder is read in the background.
        const auto once = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection);
        connect(model, &QAbstractItemModel::rowsInserted, this, &CDirectoryDlg::SelectFirstFolder, once);
        return;
    }
    model->sort(0);
    list->setCurrentIndex(model->index(0, 0, list->rootIndex()));
}

void CDirectoryDlg::accept() {
    done(Accepted);  // the base class would act on the file name
}
