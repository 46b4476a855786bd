#pragma once
// The drawing canvas with the mouse editing of the scheme, and the scroll box
// that holds it.

#include <QScrollArea>
#include <QWidget>

struct TPipeLine;
class TScrollBox;

// Paints the exposed part of the active floor and edits the scheme with the
// mouse: placing nodes, drawing areas, selecting, dragging, deleting,
// panning, hover marks and hints. Document changes go through the edit
// layer; what the window shows besides (windows, popup menu, mode buttons) is
// asked for by signals.
class TCanvas : public QWidget {
    Q_OBJECT
public:
    TCanvas(TPipeLine& scheme, TScrollBox* box);

    // The scheme pixel under a position of the widget: every mouse position
    // goes through here.
    QPoint schemePoint(QPointF viewPosition) const;

    // The cursor of an editor mode while the pointer is over nothing.
    void setModeCursor(int mode);

    // The hint shown for the element under the pointer; empty when none.
    const QString& hintText() const { return m_hint; }

signals:
    // The canvas set EditMode itself (a right click ends every mode, an area
    // finished on empty canvas or on an area continues in area mode); the
    // window shows it as it shows a chosen mode.
    void editModeChanged(int mode);
    void nodeWindowRequested(int node);
    void areaWindowRequested(int area);
    // A right click: the popup menu opens at this screen point.
    void popupRequested(QPoint globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum class Pointer { Mode, Drag };

    // Records the pointer as MouseX, MouseY; while an area is being drawn
    // its dotted line ends on the grid.
    void trackPointer(QPointF viewPosition);
    void pressButton(QMouseEvent* event);
    void pressOnNode(int node, QPoint at);
    void pressOffNodes(int area, QPoint at);
    void hoverNode(int node, QPointF globalPosition);
    void hoverArea(int area, QPointF globalPosition);
    // Scrolls towards the pointer while a selection rectangle is drawn.
    void scrollTowardsPointer();
    void setPointer(int cursorMode, Pointer kind = Pointer::Mode);
    void showHint(const QString& text, QPointF globalPosition);
    void hideHint();

    TPipeLine& m_scheme;
    TScrollBox* m_box;
    QPointF m_viewPosition;
    // Panning with the middle button: the scroll positions and the pointer's
    // place in the visible part when it went down.
    bool m_panning = false;
    QPoint m_panOrigin;
    QPoint m_panAnchor;
    QString m_hint;
    int m_cursorMode = -1;
    Pointer m_cursorKind = Pointer::Mode;
};

// The canvas is the work area's size, widened to the visible part when that
// is larger; the wheel scrolls 25 pixels a notch.
class TScrollBox : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int WheelStep = 25;

    TScrollBox(TPipeLine& scheme, QWidget* parent = nullptr);

    TCanvas* canvas() const { return m_canvas; }
    void setWorkSize(QSize size);
    void scrollToOrigin();
    // Scrolls by whole wheel notches (120 units of angle delta each).
    void wheelScroll(int angleDelta);
    QPoint scrollPosition() const;
    void setScrollPosition(QPoint position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void fitCanvas();

    TCanvas* m_canvas;
    QSize m_workSize{2000, 2000};
    int m_wheelRest = 0;
};
