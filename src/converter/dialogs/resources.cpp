/*
 * Supplies the texts of the dialogs and draws the application's icon in code. StringTable hands
 * out one shared map by reference, so a changed text shows wherever it is looked up afterwards.
 */
#include "converter/dialogs/resources.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

std::map<int, QString>& StringTable() {
    static std::map<int, QString> table = {
        {IDS_PROGRESS_CAPTION, "Progress"},
        {IDS_FOLDER_MISSING, "Please enter a folder."},
        {IDS_EXTENSIONS_EQUAL, "Observation and navigation files need different extensions."},
        {IDS_EXTENSION_MISSING, "Please enter a file extension."},
    };
    return table;
}

QPixmap ApplicationIcon() {
    // Style and pixmap both need the QApplication to exist.
    const int size = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    QPixmap icon(size, size);
    icon.fill(Qt::transparent);

    // The map symbol of a triangulation point, on a grid of 32.
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the grid of 32 onto the real size: at 64 pixels one unit covers two.
    painter.setWindow(0, 0, 32, 32);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1F, 0x5F, 0xA8));
    painter.drawPolygon(QPolygon({{16, 2}, {31, 29}, {1, 29}}));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(16, 20), 4, 4);
    return icon;
}
