#pragma once
// The drawing canvas with the mouse editing of the scheme, and the scroll box
// that holds it.

#include <QScrollArea>
#include <QWidget>

#include <array>

struct TPipeLine;
struct TResultsOverlay;
class TScrollBox;

// Paints the exposed part of the active floor and edits the scheme with the
// mouse: placing nodes, drawing areas, selecting, dragging, deleting,
// panning, hover marks and hints. Document changes go through the edit
// layer; what the window shows besides (windows, popup menu, mode buttons) is
// asked for by signals.
//
// The canvas shows the scheme at a zoom: its own pixels (view pixels) are
// scheme pixels times the zoom factor. Only painting and the mapping of mouse
// positions know the factor; everything else is in scheme pixels.
class TCanvas : public QWidget {
    Q_OBJECT
public:
    TCanvas(TPipeLine& scheme, TScrollBox* box);

    // The scheme pixel under a position of the widget (the one under the
    // centre of the view pixel there): every mouse position goes through here.
    QPoint schemePoint(QPointF viewPosition) const;
    // Where the centre of a scheme pixel lies on the widget.
    QPointF viewPoint(QPoint schemePoint) const;
    // The zoom in percent (10..800) and as a factor.
    int zoomPercent() const { return m_zoomPercent; }
    double zoomFactor() const { return m_zoomPercent / 100.0; }
    // The widget's extent in scheme pixels.
    QSize schemeSize() const;

    // Results of a calculation painted over the scheme and added to the
    // hints of areas; null shows none. The window keeps them alive while set.
    void setResults(const TResultsOverlay* results);
    const TResultsOverlay* results() const { return m_results; }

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
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class TScrollBox;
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
    int m_zoomPercent = 100;
    const TResultsOverlay* m_results = nullptr;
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

// The canvas is the work area's size times the zoom, from 1:1 up widened to
// the visible part when that is larger; the wheel scrolls 25 view pixels a
// notch, with Ctrl it zooms about the pointer.
class TScrollBox : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int WheelStep = 25;
    static constexpr int MinZoom = 10;
    static constexpr int MaxZoom = 800;
    // The factors zooming in and out steps through, in percent.
    static constexpr std::array<int, 14> ZoomSteps = {10,  25,  33,  50,  67,  75,  100,
                                                      125, 150, 200, 300, 400, 600, 800};

    TScrollBox(TPipeLine& scheme, QWidget* parent = nullptr);

    TCanvas* canvas() const { return m_canvas; }
    // The work area in scheme pixels.
    void setWorkSize(QSize size);
    void scrollToOrigin();
    // Scrolls by whole wheel notches (120 units of angle delta each).
    void wheelScroll(int angleDelta);
    QPoint scrollPosition() const;
    void setScrollPosition(QPoint position);

    int zoom() const { return m_canvas->zoomPercent(); }
    // Sets the zoom (clamped to 10..800 %) keeping the scheme point under
    // `anchor` (a point of the visible part) where it is; without an anchor,
    // about the centre of the visible part.
    void setZoom(int percent, QPointF anchor);
    void setZoom(int percent);
    // The next step of ZoomSteps up or down, about the centre.
    void zoomIn();
    void zoomOut();
    // One step per whole wheel notch, about `anchor` in the visible part.
    void wheelZoom(int angleDelta, QPointF anchor);
    // The wheel with the pointer at `pointer` in the visible part: with Ctrl
    // it zooms about the pointer, else it scrolls.
    void wheel(int angleDelta, Qt::KeyboardModifiers modifiers, QPointF pointer);
    // The largest whole percent that shows `schemeRect` whole (a null
    // rectangle: the work area), centred in the visible part.
    void fitRect(QRect schemeRect);

signals:
    void zoomChanged(int percent);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void fitCanvas();

    TCanvas* m_canvas;
    QSize m_workSize{2000, 2000};
    int m_wheelRest = 0;
    int m_zoomRest = 0;
};
