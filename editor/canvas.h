#pragma once
// The drawing canvas and the scroll box that holds it.

#include <QScrollArea>
#include <QWidget>

struct TPipeLine;

// Paints the exposed part of the active floor; mouse moves record the
// pointer position in the scheme.
class TCanvas : public QWidget {
    Q_OBJECT
public:
    TCanvas(TPipeLine& scheme, QWidget* parent = nullptr);

    // The scheme pixel under a position of the widget: every mouse position
    // goes through here.
    QPoint schemePoint(QPointF viewPosition) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // While an area is being drawn, its dotted line ends on the grid.
    void snapRubberLineEnd();

    TPipeLine& m_scheme;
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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void fitCanvas();

    TCanvas* m_canvas;
    QSize m_workSize{2000, 2000};
    int m_wheelRest = 0;
};
