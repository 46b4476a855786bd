/*
 * Paints the editor's mode cursors by hand as 32×32 two-bitmap Qt cursors, each one the arrow plus
 * a small mode symbol at its lower right. makeCursor sends both figures through CursorPainter
 * twice: plain into the bitmap, and widened into the mask. The hot spot is the arrow tip at (0,
 * 0). ModeCursor picks the symbol for an editor mode, and DragCursor uses the four-way one. Each
 * call paints a new cursor; nothing is cached.
 */
#include "editor/cursors.h"

#include "model/scheme.h"

#include <QBitmap>
#include <QPainter>
#include <QPolygon>

#include <functional>

namespace {

constexpr int CursorSize = 32;

// Every figure is painted twice with the same strokes: into the mask with a
// pen two pixels wider, which leaves a white rim around the black figure of
// the bitmap, so the cursor shows on dark and light backgrounds alike.
class CursorPainter {
public:
    CursorPainter(QPainter& painter, int widen) : m_p(painter), m_widen(widen) {}

    void line(QPoint a, QPoint b, int width = 1) {
        pen(width);
        m_p.drawLine(a, b);
    }
    void polyline(std::initializer_list<QPoint> points, int width = 1) {
        pen(width);
        m_p.drawPolyline(QPolygon(points));
    }
    void filledPolygon(std::initializer_list<QPoint> points) {
        pen(1);
        m_p.setBrush(Qt::color1);
        m_p.drawPolygon(QPolygon(points));
        // The brush is cleared again so that later strokes on the same painter are not filled.
        m_p.setBrush(Qt::NoBrush);
    }
    // A ring with a white inside: the mask fills the disc, the bitmap only
    // strokes its outline.
    void ring(QPoint centre, int radius) {
        pen(1);
        // A brush is used only while painting the mask (m_widen > 0); the bitmap pass strokes the
        // outline alone.
        m_p.setBrush(m_widen > 0 ? QBrush(Qt::color1) : QBrush(Qt::NoBrush));
        m_p.drawEllipse(centre, radius, radius);
        m_p.setBrush(Qt::NoBrush);
    }
    void disc(QPoint centre, int radius) {
        pen(1);
        m_p.setBrush(Qt::color1);
        m_p.drawEllipse(centre, radius, radius);
        m_p.setBrush(Qt::NoBrush);
    }

private:
    void pen(int width) {
        // For example, a delete stroke of width 3 is 3 pixels wide in the bitmap and 5 in the
        // mask, which leaves a one-pixel rim on each side. Square caps and mitre joins carry the
        // rim around the ends and corners as well.
        m_p.setPen(QPen(Qt::color1, width + m_widen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    }

    QPainter& m_p;
    int m_widen;
};

using Figure = std::function<void(CursorPainter&)>;

void arrow(CursorPainter& c) {
    // The tip at (0, 0) is the hot spot set in makeCursor. The arrow fills x 0..11, and the
    // symbols lie mostly to the right of it.
    c.filledPolygon({{0, 0}, {0, 15}, {4, 11}, {7, 17}, {9, 16}, {6, 10}, {11, 10}});
}

void entrySymbol(CursorPainter& c) {
    c.ring({24, 24}, 5);
    c.polyline({{12, 24}, {25, 24}});
    c.polyline({{22, 21}, {25, 24}, {22, 27}});
}

void exitSymbol(CursorPainter& c) {
    c.ring({17, 24}, 5);
    c.polyline({{17, 24}, {30, 24}});
    c.polyline({{27, 21}, {30, 24}, {27, 27}});
}

void nodeSymbol(CursorPainter& c) {
    c.disc({21, 24}, 5);
}

void areaSymbol(CursorPainter& c) {
    c.line({14, 28}, {27, 17}, 2);
    c.disc({14, 28}, 3);
    c.disc({27, 17}, 3);
}

void deleteSymbol(CursorPainter& c) {
    c.line({15, 18}, {27, 30}, 3);
    c.line({27, 18}, {15, 30}, 3);
}

void dragSymbol(CursorPainter& c) {
    // This is the centre of the four-way arrow. The shafts reach 8 pixels out, and each head runs
    // from its base at 6 out to its tip at 9.
    const QPoint m(22, 23);
    c.line(m + QPoint(-8, 0), m + QPoint(8, 0));
    c.line(m + QPoint(0, -8), m + QPoint(0, 8));
    c.filledPolygon({m + QPoint(-9, 0), m + QPoint(-6, -3), m + QPoint(-6, 3)});
    c.filledPolygon({m + QPoint(9, 0), m + QPoint(6, -3), m + QPoint(6, 3)});
    c.filledPolygon({m + QPoint(0, -9), m + QPoint(-3, -6), m + QPoint(3, -6)});
    c.filledPolygon({m + QPoint(0, 9), m + QPoint(-3, 6), m + QPoint(3, 6)});
}

QCursor makeCursor(const Figure& symbol) {
    auto draw = [&](int widen) {
        QBitmap bitmap(CursorSize, CursorSize);
        bitmap.fill(Qt::color0);
        QPainter p(&bitmap);
        CursorPainter c(p, widen);
        arrow(c);
        symbol(c);
        return bitmap;
    };
    // In QCursor, a 1 in both bitmap and mask is black, a 1 in the mask only is white, and a 0 in
    // the mask is transparent. So the two extra pixels of the mask pass make the white rim.
    return QCursor(draw(0), draw(2), 0, 0);
}

} // namespace

QCursor ModeCursor(int mode) {
    switch (mode) {
    case ModeEntry:
        return makeCursor(entrySymbol);
    case ModeExit:
        return makeCursor(exitSymbol);
    case ModeNode:
        return makeCursor(nodeSymbol);
    case ModeArea:
        return makeCursor(areaSymbol);
    case ModeDelete:
        return makeCursor(deleteSymbol);
    default:
        // Any other mode, ModeNone included, gets Qt's standard arrow.
        return QCursor(Qt::ArrowCursor);
    }
}

QCursor DragCursor() {
    return makeCursor(dragSymbol);
}
