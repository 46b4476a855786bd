/*
 * Draws the toolbar command icons in code and loads the application icon from built-in PNG files.
 * CommandIcon() paints each picture twice, into pixmaps with device pixel ratios 1 and 2. This
 * lets one set of drawings, written in a 24-unit logical square, serve both normal and
 * high-density screens. paint() picks a drawing by CommandPicture, and small helpers draw the
 * pieces that several icons share: the picture, the red cross, the floors, the curved arrow and a
 * letter.
 */
#include "editor/icons.h"

#include "model/scheme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>

namespace {

// Every coordinate in the drawing functions is in this logical square of 24 by 24 units.
constexpr int IconSize = 24;

const QColor Ink(40, 40, 40);
const QColor Green(0, 128, 0);
const QColor Blue(0, 0, 255);
const QColor Red(220, 0, 0);

// Entry: a circle with an arrow coming in from the left.
void paintEntry(QPainter& p, QPointF c, qreal r, const QColor& color) {
    // The white brush fills the circle. The shaft runs from 2.2 r left of the centre to 0.3 r
    // inside it, and the arrowhead sits at that inner end. With c = (15, 12) and r = 5, the shaft
    // runs from x = 4 to x = 16.5.
    p.setPen(QPen(color, 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    p.drawLine(QPointF(c.x() - 2.2 * r, c.y()), QPointF(c.x() + 0.3 * r, c.y()));
    p.drawLine(QPointF(c.x() + 0.3 * r, c.y()), QPointF(c.x() - 0.3 * r, c.y() - 0.5 * r));
    p.drawLine(QPointF(c.x() + 0.3 * r, c.y()), QPointF(c.x() - 0.3 * r, c.y() + 0.5 * r));
}

// Exit: a circle with an arrow leaving it to the right.
void paintExit(QPainter& p, QPointF c, qreal r, const QColor& color) {
    // The shaft runs from the centre to 2.2 r right of it, with the head at that outer end. With c
    // = (8, 12) and r = 5, the tip is at x = 19, inside the 24 units.
    p.setPen(QPen(color, 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    p.drawLine(QPointF(c.x(), c.y()), QPointF(c.x() + 2.2 * r, c.y()));
    p.drawLine(QPointF(c.x() + 2.2 * r, c.y()), QPointF(c.x() + 1.6 * r, c.y() - 0.5 * r));
    p.drawLine(QPointF(c.x() + 2.2 * r, c.y()), QPointF(c.x() + 1.6 * r, c.y() + 0.5 * r));
}

// A framed image with hills and a sun, used by LoadPicture and by DeletePicture under its cross.
void paintPicture(QPainter& p) {
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(235, 245, 255));
    p.drawRect(QRectF(3.5, 5.5, 17, 13));
    p.setBrush(QColor(90, 160, 90));
    p.drawPolygon(QPolygonF(
        {QPointF(4, 18), QPointF(10, 11), QPointF(14, 15), QPointF(17, 12), QPointF(20, 18)}));
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QPointF(16, 9), 1.8, 1.8);
}

// Draws both diagonals of `r` with round caps; used for Delete and Cancel, and as a small overlay
// on the picture and floors icons.
void paintCross(QPainter& p, QRectF r) {
    p.setPen(QPen(Red, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// Two rectangles share the edge y = 13.5, so they read as two stacked floors.
void paintFloors(QPainter& p) {
    p.setPen(QPen(Ink, 1.2));
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(QRectF(2.5, 13.5, 13, 7));
    p.drawRect(QRectF(2.5, 6.5, 13, 7));
}

// The undo arrow curves to the left. For redo, the transform maps x to 24 − x, so the point (2,
// 12) becomes (22, 12). save() and restore() keep this mirror out of later drawing.
void paintCurvedArrow(QPainter& p, bool forward) {
    p.save();
    if (forward) {
        p.translate(IconSize, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(19, 18);
    path.cubicTo(19, 8, 11, 6, 6, 10);
    p.setPen(QPen(QColor(30, 90, 180), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(QColor(30, 90, 180));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(2, 12), QPointF(9, 5), QPointF(10, 14)}));
    p.restore();
}

// A bold letter 17 pixels high, centred in the whole icon square; used for "?" and "i".
void paintText(QPainter& p, const QString& text, const QColor& color) {
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(17);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRect(0, 0, IconSize, IconSize), Qt::AlignCenter, text);
}

void paint(QPainter& p, CommandPicture picture) {
    using P = CommandPicture;
    switch (picture) {
    case P::New:
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(5.5, 2.5), QPointF(14.5, 2.5), QPointF(19.5, 7.5),
                                 QPointF(19.5, 21.5), QPointF(5.5, 21.5)}));
        p.drawPolyline(QPolygonF({QPointF(14.5, 2.5), QPointF(14.5, 7.5), QPointF(19.5, 7.5)}));
        break;
    case P::Open:
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(240, 200, 90));
        p.drawPolygon(QPolygonF({QPointF(2.5, 5.5), QPointF(9.5, 5.5), QPointF(11.5, 7.5),
                                 QPointF(20.5, 7.5), QPointF(20.5, 19.5), QPointF(2.5, 19.5)}));
        p.setBrush(QColor(250, 220, 130));
        p.drawPolygon(QPolygonF(
            {QPointF(2.5, 19.5), QPointF(6.5, 10.5), QPointF(23.5, 10.5), QPointF(20.5, 19.5)}));
        break;
    case P::Save:
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(60, 100, 170));
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 3.5, 11, 7));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(7.5, 14.5, 9, 6));
        break;
    case P::Print:
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 2.5, 11, 8));
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(2.5, 9.5, 19, 8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 14.5, 11, 7));
        break;
    case P::Params:
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(180, 180, 180));
        // Eight teeth at 45° steps, each 3 by 4 units, reaching from radius 10 to radius 6 around
        // (12, 12). The body circle of radius 7 is drawn after them and covers their inner ends.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(12, 12);
            p.rotate(45.0 * i);
            p.drawRect(QRectF(-1.5, -10, 3, 4));
            p.restore();
        }
        p.drawEllipse(QPointF(12, 12), 7, 7);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
        break;
    case P::Undo:
        paintCurvedArrow(p, false);
        break;
    case P::Redo:
        paintCurvedArrow(p, true);
        break;
    case P::Cursor:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(7, 3), QPointF(7, 19), QPointF(11, 15), QPointF(14, 21),
                                 QPointF(16, 20), QPointF(13, 14), QPointF(18, 14)}));
        break;
    case P::Entry:
        paintEntry(p, QPointF(15, 12), 5, Blue);
        break;
    case P::Exit:
        paintExit(p, QPointF(8, 12), 5, Red);
        break;
    case P::Node:
        p.setPen(QPen(Green, 1.6));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 12), 5, 5);
        break;
    case P::Area:
        p.setPen(QPen(Green, 2.4));
        p.drawLine(QPointF(5, 18), QPointF(19, 6));
        p.setBrush(Green);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(5, 18), 3, 3);
        p.drawEllipse(QPointF(19, 6), 3, 3);
        break;
    case P::Delete:
        paintCross(p, QRectF(5, 5, 14, 14));
        break;
    case P::Run:
        p.setPen(QPen(QColor(0, 100, 0), 1.2));
        p.setBrush(QColor(60, 170, 60));
        p.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(20, 12), QPointF(6, 21)}));
        break;
    case P::Lengths:
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(QColor(250, 230, 150));
        p.drawRect(QRectF(1.5, 8.5, 21, 7));
        // Five ticks at x = 4, 8, 12, 16 and 20, each running from the top edge down to y = 12,
        // halfway down the ruler.
        for (int x = 4; x <= 20; x += 4)
            p.drawLine(QPointF(x + 0.5, 8.5), QPointF(x + 0.5, 12));
        break;
    case P::Help:
        paintText(p, QStringLiteral("?"), QColor(30, 90, 180));
        break;
    case P::About:
        paintText(p, QStringLiteral("i"), QColor(30, 90, 180));
        break;
    case P::LoadPicture:
        paintPicture(p);
        break;
    case P::DeletePicture:
        paintPicture(p);
        // The cross sits in the lower right, over part of the picture.
        paintCross(p, QRectF(12, 12, 9, 9));
        break;
    case P::AddFloor:
        paintFloors(p);
        // A green plus centred at (19, 7), above the floors.
        p.setPen(QPen(QColor(0, 130, 0), 2.4));
        p.drawLine(QPointF(19, 3), QPointF(19, 11));
        p.drawLine(QPointF(15, 7), QPointF(23, 7));
        break;
    case P::DeleteFloor:
        paintFloors(p);
        paintCross(p, QRectF(15, 3, 7, 7));
        break;
    case P::Accept:
        p.setPen(QPen(QColor(0, 140, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 12), QPointF(10, 17), QPointF(19, 6)}));
        break;
    case P::Cancel:
        paintCross(p, QRectF(6, 6, 12, 12));
        break;
    }
}

} // namespace

QIcon CommandIcon(CommandPicture picture) {
    QIcon icon;
    for (const int scale : {1, 2}) {
        // The pixmaps are 24 and 48 physical pixels. Setting the ratio to `scale` makes the
        // painter work in 24 logical units for both, so paint() needs no scaling.
        QPixmap pixmap(IconSize * scale, IconSize * scale);
        // A new pixmap's contents are undefined, so it is made transparent before drawing.
        pixmap.fill(Qt::transparent);
        pixmap.setDevicePixelRatio(scale);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, picture);
        // Painting is ended before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon ApplicationIcon() {
    QIcon icon;
    // Each size has its own prepared file: for 16, the path is ":/icons/16x16/evakplan.png".
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/evakplan.png").arg(size), QSize(size, size));
    return icon;
}
