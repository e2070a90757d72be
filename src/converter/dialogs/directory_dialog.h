#pragma once

#include <QFileDialog>

#include "platform/export.h"

/// A file dialog that shows folders alone. The choice is the folder that it has open when it closes: `directory()`.
class PELLANOR_EXPORT CDirectoryDlg : public QFileDialog {
    Q_OBJECT

public:
    /// The dialog starts in the folder of `file_name`.
    explicit CDirectoryDlg(bool open = true, const QString& default_extension = {}, const QString& file_name = {},
                           Options flags = {}, const QString& name_filter = {}, QWidget* parent = nullptr);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SelectFirstFolder();

    bool first_paint_ = false;
};
