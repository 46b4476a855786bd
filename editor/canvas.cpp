#include "editor/canvas.h"

#include "model/draw.h"
#include "model/scheme.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

TCanvas::TCanvas(TPipeLine& scheme, QWidget* parent) : QWidget(parent), m_scheme(scheme) {
    setObjectName(QStringLiteral("Canvas"));
    setMouseTracking(true);
    // The drawing fills every exposed pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!m_scheme.DocumentOpen) {
        painter.fillRect(event->rect(), Qt::white);
        return;
    }
    // Nodes outside the image are pulled in where they can be seen and reached.
    ClampNodes(m_scheme, size());
    DrawScheme(m_scheme, painter, event->rect(), false);
}

QPoint TCanvas::schemePoint(QPointF viewPosition) const {
    return viewPosition.toPoint();
}

void TCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = schemePoint(event->position());
    m_scheme.MouseX = at.x();
    m_scheme.MouseY = at.y();
    snapRubberLineEnd();
    // The keys the main window handles on release must reach it, so no
    // control keeps the focus while the pointer is over the canvas.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != window()) window()->setFocus();
    QWidget::mouseMoveEvent(event);
}

void TCanvas::snapRubberLineEnd() {
    TPipeLine& s = m_scheme;
    if (!s.SnapToGrid || !IsNodeIndex(s, s.AreaStartNode)) return;
    // Over a node of the start node's floor the line ends at that node.
    const int target = NodeAtMouse(s, s.MouseX, s.MouseY);
    if (target != 0 && s.Nodes[static_cast<size_t>(target)].Floor ==
                           s.Nodes[static_cast<size_t>(s.AreaStartNode)].Floor)
        return;
    s.MouseX = SnapCoordinate(s.MouseX);
    s.MouseY = SnapCoordinate(s.MouseY);
}

TScrollBox::TScrollBox(TPipeLine& scheme, QWidget* parent)
    : QScrollArea(parent), m_canvas(new TCanvas(scheme)) {
    setObjectName(QStringLiteral("ScrollBox"));
    setWidgetResizable(false);
    setWidget(m_canvas);
    setFocusPolicy(Qt::NoFocus);
    fitCanvas();
}

void TScrollBox::setWorkSize(QSize size) {
    m_workSize = size;
    fitCanvas();
}

void TScrollBox::scrollToOrigin() {
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void TScrollBox::wheelScroll(int angleDelta) {
    m_wheelRest += angleDelta;
    const int notches = m_wheelRest / 120;
    m_wheelRest -= notches * 120;
    // Wheel down (negative delta) moves the view down the canvas.
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() - notches * WheelStep);
}

void TScrollBox::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    fitCanvas();
}

void TScrollBox::wheelEvent(QWheelEvent* event) {
    wheelScroll(event->angleDelta().y());
    event->accept();
}

void TScrollBox::fitCanvas() {
    const QSize visible = viewport()->size();
    const QSize size(std::max(m_workSize.width(), visible.width()),
                     std::max(m_workSize.height(), visible.height()));
    if (m_canvas->size() != size) m_canvas->resize(size);
    m_canvas->update();
}
