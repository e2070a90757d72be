#pragma once

#include <memory>

#include <QWidget>

#include "converter/dialogs/exchange_dialog.h"
#include "converter/fields/field.h"

/// Shows a field and edits it in place, one character at a time, under a block caret.
class PELLANOR_EXPORT CFieldCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CFieldCtrl(QWidget* parent = nullptr);

    void SetField(std::unique_ptr<CField> new_field);

    /// Where the character at a position is drawn.
    QRect CellRect(int position) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    std::unique_ptr<CField> field;  ///< none at first
    bool focused = false;
    QRect text_rect;
    QRect caret_rect;
    bool highlighted = false;  ///< paints in the selection colours
    bool auto_delete = false;  ///< made by FieldWndProc: closing it deletes it

Q_SIGNALS:
    void focusGained();
    /// A typed character was accepted.
    void changed();
    void clicked();
    void doubleClicked();
    /// Enter and Escape. The key also goes on to the parent, so a dialog needs no connection.
    void okRequested();
    void cancelRequested();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool MoveCaret(const QKeyEvent& key);
    bool TypeCharacter(const QKeyEvent& key);
    void Measure();
};

/// The factory of the widget class "field".
PELLANOR_EXPORT QWidget* FieldWndProc(QWidget* parent);

/// True when the class "field" is ours afterwards. Widget classes belong to the process, so `module` plays no part.
PELLANOR_EXPORT bool RegisterFieldClass(void* module = nullptr);

/// Both do nothing when the dialog has no field control of that number, or the control no field.
PELLANOR_EXPORT void DDX_FieldValue(CDataExchange& exchange, int id, double& value);
PELLANOR_EXPORT void SetFieldValue(QWidget& dialog, int id, double value);
