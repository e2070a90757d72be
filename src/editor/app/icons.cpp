/*
 * Draws the editor's icons from simple shapes instead of loading images. make_icon paints the
 * chosen icon once for each pixmap size, with the painter scaled so that draw can work in the same
 * 16-unit square throughout. Pen offers the shapes that several icons share. Within an icon later
 * shapes cover earlier ones, so the order of the calls matters.
 */
#include "editor/app/icons.h"

#include <QPainter>
#include <QPolygonF>

namespace editor {
namespace {

/// Every icon is drawn on a square of this many units.
constexpr double kCanvas = 16;

// Written as RRGGBB without alpha: QColor ignores the alpha of a QRgb and makes the colour opaque.
constexpr QRgb kInk = 0x44525F;
constexpr QRgb kPaper = 0xFFFFFF;
constexpr QRgb kBlue = 0x2F74B5;
constexpr QRgb kAmber = 0xF2C14E;
constexpr QRgb kRed = 0xC8402F;
constexpr QRgb kGreen = 0x2E8B57;

class Pen {
public:
    explicit Pen(QPainter& painter) : painter_(painter) {}

    void shape(QRgb fill, const QList<QPointF>& corners) { with(kInk, 1, fill).drawPolygon(corners); }
    void box(QRgb fill, const QRectF& rect) { with(kInk, 1, fill).drawRect(rect); }
    // The outline has the colour of the fill and adds half a unit: a radius of 7.2 reaches 7.7,
    // just inside the canvas.
    void disc(QRgb fill, QPointF centre, double radius) { with(fill, 1, fill).drawEllipse(centre, radius, radius); }
    void line(QRgb color, double width, const QList<QPointF>& points) {
        with(color, width, color).drawPolyline(points);
    }

    // A page with its top right corner cut off by 3 units. With the defaults the cut runs from
    // (9.5, 1.5) to (12.5, 4.5).
    void sheet(double x = 2.5, double y = 1.5, double w = 10, double h = 13) {
        shape(kPaper, {{x, y}, {x + w - 3, y}, {x + w, y + 3}, {x + w, y + h}, {x, y + h}});
    }

    void text_lines(QRgb color) {
        for (const double y : {6.5, 9.5, 11.5}) line(color, 1, {{5, y}, {10, y}});
    }

    void disk() {
        shape(kBlue, {{1.5, 1.5}, {12, 1.5}, {14.5, 4}, {14.5, 14.5}, {1.5, 14.5}});
        box(kPaper, {4.5, 1.5, 6, 4});
        box(kPaper, {3.5, 8.5, 9, 6});
    }

    void cross() {
        line(kRed, 2, {{9, 9}, {14.5, 14.5}});
        line(kRed, 2, {{14.5, 9}, {9, 14.5}});
    }

    /// A stroke with a dot above it, or below it.
    void mark(QRgb background, bool dot_above) {
        disc(background, {8, 8}, 6.5);
        // The two forms mirror each other about y = 8: the stroke runs from 7.5 to 12 under a dot
        // at 4.3, or from 4 to 8.5 over a dot at 11.7.
        line(kPaper, 2, {{8, dot_above ? 7.5 : 4}, {8, dot_above ? 12 : 8.5}});
        disc(kPaper, {8, dot_above ? 4.3 : 11.7}, 0.7);
    }

private:
    // Sets both pen and brush on every call, so no shape depends on what was drawn before it.
    QPainter& with(QRgb outline, double width, QRgb fill) {
        painter_.setPen(QPen(QColor(outline), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_.setBrush(QColor(fill));
        return painter_;
    }

    QPainter& painter_;
};

// Pen holds just a reference, so the copy passed here draws with the caller's painter.
void draw(Pen pen, Icon icon) {
    switch (icon) {
        case Icon::kApplication:  // the map sign of a survey point
            pen.disc(kBlue, {8, 8}, 7.2);
            // A polyline does not close itself, so the first corner is repeated at the end.
            pen.line(kPaper, 1.2, {{8, 3}, {12.4, 10.7}, {3.6, 10.7}, {8, 3}});
            return pen.disc(kAmber, {8, 8.1}, 0.7);
        case Icon::kNewEditor:
            pen.sheet();
            pen.line(kGreen, 2, {{12, 9}, {12, 15}});
            return pen.line(kGreen, 2, {{9, 12}, {15, 12}});
        case Icon::kOpen:
            pen.shape(kPaper, {{1.5, 2.5}, {6, 2.5}, {7.5, 4.5}, {13.5, 4.5}, {13.5, 13.5}, {1.5, 13.5}});
            return pen.shape(kAmber, {{4, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}});
        case Icon::kSave: return pen.disk();
        case Icon::kSaveAs:
            pen.disk();
            return pen.shape(kAmber, {{13, 5.5}, {15.5, 8}, {9.5, 14.5}, {6.5, 15.3}, {7, 12}});
        case Icon::kClose: pen.sheet(); return pen.cross();
        case Icon::kCloseAll:
            pen.sheet(4.5, 0.5, 9, 11);
            pen.sheet(1.5, 3.5, 9, 11);
            return pen.cross();
        case Icon::kSplitMerge:
            pen.box(kBlue, {1.5, 1.5, 13, 4});
            pen.line(kInk, 1, {{3.5, 10}, {8, 6}, {12.5, 10}});
            pen.box(kAmber, {0.5, 10.5, 6, 4});
            return pen.box(kAmber, {9.5, 10.5, 6, 4});
        case Icon::kAbout: return pen.mark(kBlue, true);
        case Icon::kFile: pen.sheet(); return pen.disc(kBlue, {7.5, 9}, 2);
        case Icon::kHeader: pen.sheet(); return pen.text_lines(kBlue);
        case Icon::kRecords:
            pen.box(kPaper, {1.5, 2.5, 13, 11});
            pen.box(kBlue, {1.5, 2.5, 13, 3});
            pen.line(kInk, 1, {{1.5, 9.5}, {14.5, 9.5}});
            return pen.line(kInk, 1, {{6.5, 5.5}, {6.5, 13.5}});
        case Icon::kPositions: return pen.shape(kGreen, {{8, 1.5}, {13.5, 14}, {8, 11}, {2.5, 14}});
        case Icon::kErrors: return pen.mark(kRed, false);
    }
}

}  // namespace

QIcon make_icon(Icon icon) {
    QIcon result;
    // Each size is drawn afresh rather than enlarged, which keeps the edges sharp; at 48 pixels a
    // unit is 3 pixels wide.
    for (const int size : {16, 32, 48, 96}) {
        QPixmap pixmap(size, size);
        // A new pixmap has undefined contents, so it is cleared before anything is drawn.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / kCanvas, size / kCanvas);
        draw(Pen(painter), icon);
        // Painting has to end before the pixmap is copied into the icon.
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

}  // namespace editor
