#include "editor/canvas.h"

#include "editor/cursors.h"
#include "editor/hints.h"
#include "model/draw.h"
#include "model/edits.h"
#include "model/numformat.h"
#include "model/resultsoverlay.h"
#include "model/scheme.h"
#include "model/selection.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

bool placesNodes(uint8_t mode) {
    return mode == ModeEntry || mode == ModeExit || mode == ModeNode;
}

bool onlyMiddleButton(const QMouseEvent* e) {
    return e->buttons() == Qt::MiddleButton && e->modifiers() == Qt::NoModifier;
}

// The cursors are drawn once; every move over the canvas may ask for one.
const QCursor& modeCursor(int mode) {
    static const std::array<QCursor, ModeDelete + 1> cursors = [] {
        std::array<QCursor, ModeDelete + 1> all;
        for (int m = ModeNone; m <= ModeDelete; ++m)
            all[static_cast<size_t>(m)] = ModeCursor(m);
        return all;
    }();
    return cursors[static_cast<size_t>(std::clamp(mode, 0, int(ModeDelete)))];
}

const QCursor& dragCursor() {
    static const QCursor cursor = DragCursor();
    return cursor;
}

} // namespace

TCanvas::TCanvas(TPipeLine& scheme, TScrollBox* box) : m_scheme(scheme), m_box(box) {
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
    ClampNodes(m_scheme, schemeSize());
    const QRect exposed = event->rect();
    if (m_zoomPercent == 100) {
        DrawScheme(m_scheme, painter, exposed, false, 0, m_results);
        return;
    }
    const double z = zoomFactor();
    painter.scale(z, z);
    // The scheme pixels the exposed part shows, and a little around them:
    // a picture filtered smoothly must not get seams where parts meet.
    const QRect visible =
        QRectF(exposed.x() / z, exposed.y() / z, exposed.width() / z, exposed.height() / z)
            .toAlignedRect()
            .adjusted(-2, -2, 2, 2);
    DrawScheme(m_scheme, painter, visible, false, 0, m_results);
}

QPoint TCanvas::schemePoint(QPointF viewPosition) const {
    const double z = zoomFactor();
    auto map = [z](qreal v) { return static_cast<int>(std::floor((std::floor(v) + 0.5) / z)); };
    return QPoint(map(viewPosition.x()), map(viewPosition.y()));
}

QPointF TCanvas::viewPoint(QPoint schemePoint) const {
    const double z = zoomFactor();
    return QPointF((schemePoint.x() + 0.5) * z, (schemePoint.y() + 0.5) * z);
}

QSize TCanvas::schemeSize() const {
    const double z = zoomFactor();
    return QSize(static_cast<int>(width() / z), static_cast<int>(height() / z));
}

void TCanvas::setResults(const TResultsOverlay* results) {
    if (m_results == results) return;
    m_results = results;
    update();
}

void TCanvas::setModeCursor(int mode) {
    setPointer(mode);
}

void TCanvas::trackPointer(QPointF viewPosition) {
    TPipeLine& s = m_scheme;
    m_viewPosition = viewPosition;
    const QPoint at = schemePoint(viewPosition);
    s.MouseX = at.x();
    s.MouseY = at.y();
    // While an area is being drawn its dotted line ends on the grid, and so
    // does a node the next click makes there; over a node of the start
    // node's floor the line ends at that node.
    if (!s.SnapToGrid || !IsNodeIndex(s, s.AreaStartNode)) return;
    const int target = NodeAtMouse(s, s.MouseX, s.MouseY);
    if (target != 0 && s.Nodes[static_cast<size_t>(target)].Floor ==
                           s.Nodes[static_cast<size_t>(s.AreaStartNode)].Floor)
        return;
    s.MouseX = SnapCoordinate(s.MouseX);
    s.MouseY = SnapCoordinate(s.MouseY);
}

// --- mouse ----------------------------------------------------------------

void TCanvas::mousePressEvent(QMouseEvent* event) {
    // The side buttons of some mice (back, forward) are no editing buttons.
    constexpr Qt::MouseButtons editing = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;
    if (!m_scheme.DocumentOpen || !(event->button() & editing)) return;
    hideHint();
    if (onlyMiddleButton(event)) {
        m_panning = true;
        m_panOrigin = m_box->scrollPosition();
        m_panAnchor = mapTo(m_box->viewport(), event->position().toPoint());
        return;
    }
    // A press acts where it happens, also when no move brought the pointer
    // there (a popup or a window closed over the canvas).
    trackPointer(event->position());
    pressButton(event);
}

void TCanvas::pressButton(QMouseEvent* event) {
    TPipeLine& s = m_scheme;
    if (!IsNodeIndex(s, s.AreaStartNode)) s.AreaStartNode = 0;
    const QPoint at = schemePoint(event->position());
    const int n = NodeAtMouse(s, s.MouseX, s.MouseY);
    const int a = AreaAtMouse(s, s.MouseX, s.MouseY);
    // A press on a selected element keeps the selection, so that all of it
    // can be dragged.
    const bool onSelection = (n != 0 && s.Nodes[static_cast<size_t>(n)].Selected) ||
                             (a != 0 && s.Areas[static_cast<size_t>(a)].Selected);
    if (!onSelection) ClearSelection(s);
    s.RubberBand = false;

    if (event->button() == Qt::RightButton) {
        s.MouseX = at.x();
        s.MouseY = at.y();
        s.AreaStartNode = 0;
        s.EditMode = s.CursorMode = ModeNone;
        setPointer(ModeNone);
        emit editModeChanged(ModeNone);
        update();
        emit popupRequested(event->globalPosition().toPoint());
        return;
    }
    if (n != 0)
        pressOnNode(n, at);
    else
        pressOffNodes(a, at);
}

void TCanvas::pressOnNode(int n, QPoint at) {
    TPipeLine& s = m_scheme;
    switch (s.EditMode) {
    case ModeDelete:
        DeleteNode(s, n);
        break;
    case ModeArea:
        // A click that cannot make an area (the start again, nodes already
        // joined, two entries, two exits) keeps the start.
        if (s.AreaStartNode == 0) {
            s.AreaStartNode = n;
        } else if (CanAddArea(s, s.AreaStartNode, n)) {
            AddArea(s, s.AreaStartNode, n);
            s.AreaStartNode = 0;
        }
        break;
    default:
        s.Nodes[static_cast<size_t>(n)].Selected = true;
        BeginDrag(s, n, at.x(), at.y());
        break;
    }
    update();
}

void TCanvas::pressOffNodes(int a, QPoint at) {
    TPipeLine& s = m_scheme;
    if (a != 0) {
        if (s.EditMode == ModeDelete) {
            DeleteArea(s, a);
            update();
            return;
        }
        TArea& area = s.Areas[static_cast<size_t>(a)];
        area.Hover = area.Selected = true;
        BeginDrag(s, 1, at.x(), at.y());
    }
    if (placesNodes(s.EditMode)) AddNode(s, s.EditMode, s.MouseX, s.MouseY);

    auto nothingThere = [&] {
        return NodeAtMouse(s, s.MouseX, s.MouseY) == 0 && AreaAtMouse(s, s.MouseX, s.MouseY) == 0;
    };
    if (s.AreaStartNode != 0 && NodeAtMouse(s, s.MouseX, s.MouseY) == 0) {
        // On an area that ends at the start node nothing happens.
        if (CompleteArea(s, s.MouseX, s.MouseY) == 0) {
            update();
            return;
        }
        if (s.EditMode != ModeArea) {
            s.EditMode = ModeArea;
            emit editModeChanged(ModeArea);
        }
    }
    if (s.AreaStartNode == 0 && s.EditMode == ModeArea && nothingThere())
        s.AreaStartNode = AddNode(s, KindNode, s.MouseX, s.MouseY);
    if (s.EditMode == ModeNone && nothingThere()) {
        s.RubberBand = true;
        s.AnchorX = at.x();
        s.AnchorY = at.y();
    }
    update();
}

// Every move is handled, none skipped: handling one with the repaint of the
// visible part stays within a frame on large schemes (bench/canvas_bench),
// and the toolkit merges the moves that queue up meanwhile, so the last
// position is always the one shown and acted on.
void TCanvas::mouseMoveEvent(QMouseEvent* event) {
    TPipeLine& s = m_scheme;
    trackPointer(event->position());
    // The keys the main window handles on release must reach it, so no
    // control keeps the focus while the pointer is over the canvas.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != window() && focus->window() == window()) window()->setFocus();
    if (!s.DocumentOpen) return;

    if (m_panning && onlyMiddleButton(event)) {
        // The content follows the pointer.
        const QPoint inView = mapTo(m_box->viewport(), event->position().toPoint());
        m_box->setScrollPosition(m_panOrigin - (inView - m_panAnchor));
        return;
    }

    const QPointF global = event->globalPosition();
    // While a selection rectangle is drawn, what lies under the pointer does
    // not matter: the selection follows the rectangle as it is shown.
    if (s.DragState == 0 && !s.RubberBand) {
        if (const int n = NodeAtMouse(s, s.MouseX, s.MouseY); n != 0) {
            hoverNode(n, global);
            return;
        }
        setPointer(s.CursorMode);
        if (const int a = AreaAtMouse(s, s.MouseX, s.MouseY); a != 0) {
            hoverArea(a, global);
            return;
        }
    }

    if (s.DragState > 0) DragTo(s, s.MouseX, s.MouseY);
    if (s.RubberBand) {
        SelectInRect(s, s.AnchorX, s.AnchorY, s.MouseX, s.MouseY);
        scrollTowardsPointer();
        update();
    }
    if (s.AreaStartNode != 0) update();
    if (s.DragState == 0 && SetHover(s, 0, 0)) update();
    hideHint();
}

void TCanvas::hoverNode(int n, QPointF global) {
    TPipeLine& s = m_scheme;
    if (s.EditMode == ModeDelete || s.EditMode == ModeArea)
        setPointer(s.EditMode);
    else
        setPointer(s.CursorMode, Pointer::Drag);
    SetHover(s, n, 0);
    update();
    showHint(NodeHint(s, n, LocaleDecimalSeparator()), global);
}

void TCanvas::hoverArea(int a, QPointF global) {
    TPipeLine& s = m_scheme;
    if (s.EditMode != ModeDelete) setPointer(s.CursorMode, Pointer::Drag);
    SetHover(s, 0, a);
    update();
    QString hint = AreaHint(s, a, LocaleDecimalSeparator());
    // The records of the area, while the results shown are this document's.
    if (m_results && m_results->Revision == s.Revision &&
        static_cast<size_t>(a) < m_results->Areas.size()) {
        const QString& records = m_results->Areas[static_cast<size_t>(a)].Hint;
        if (!records.isEmpty()) hint += u"\r\n"_s + records;
    }
    showHint(hint, global);
}

void TCanvas::mouseReleaseEvent(QMouseEvent* event) {
    TPipeLine& s = m_scheme;
    if (event->button() == Qt::MiddleButton) m_panning = false;
    if (!s.DocumentOpen) return;
    // A drag recorded its step at its first move; a press that never moved
    // changed nothing.
    EndDrag(s);
    if (s.RubberBand) {
        s.RubberBand = false;
        update();
    }
}

void TCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click arrives as this event alone; not
    // handing it on to the press handler is what skips it, so that the
    // double click only opens the window.
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    TPipeLine& s = m_scheme;
    if (!s.DocumentOpen) return;
    hideHint();
    trackPointer(event->position());
    if (s.EditMode != ModeNone) return;
    if (const int n = NodeAtMouse(s, s.MouseX, s.MouseY); n != 0)
        emit nodeWindowRequested(n);
    else if (const int a = AreaAtMouse(s, s.MouseX, s.MouseY); a != 0)
        emit areaWindowRequested(a);
}

// The box zooms about the pointer, so it needs the pointer's place in its
// visible part.
void TCanvas::wheelEvent(QWheelEvent* event) {
    const QPointF inView = event->position() + QPointF(mapTo(m_box->viewport(), QPoint(0, 0)));
    m_box->wheel(event->angleDelta().y(), event->modifiers(), inView);
    event->accept();
}

void TCanvas::scrollTowardsPointer() {
    QPoint scroll = m_box->scrollPosition();
    const QSize visible = m_box->viewport()->size();
    const QPoint p = m_viewPosition.toPoint();
    if (scroll.x() + visible.width() < p.x() + 15) scroll.rx() += 10;
    if (scroll.y() + visible.height() < p.y() + 15) scroll.ry() += 10;
    if (scroll.x() > p.x() - 15) scroll.rx() -= 10;
    if (scroll.y() > p.y() - 15) scroll.ry() -= 10;
    m_box->setScrollPosition(scroll);
}

void TCanvas::setPointer(int cursorMode, Pointer kind) {
    if (kind == Pointer::Drag) cursorMode = -2;
    if (cursorMode == m_cursorMode) return;
    m_cursorMode = cursorMode;
    setCursor(kind == Pointer::Drag ? dragCursor() : modeCursor(cursorMode));
}

void TCanvas::showHint(const QString& text, QPointF global) {
    m_hint = text;
    const QPoint at = global.toPoint();
    // A one-pixel rectangle at the pointer: the hint moves with every move.
    QToolTip::showText(at, text, this, QRect(mapFromGlobal(at), QSize(1, 1)));
}

void TCanvas::hideHint() {
    if (m_hint.isEmpty()) return;
    m_hint.clear();
    QToolTip::hideText();
}

// --- scroll box -------------------------------------------------------------

TScrollBox::TScrollBox(TPipeLine& scheme, QWidget* parent)
    : QScrollArea(parent), m_canvas(new TCanvas(scheme, this)) {
    setObjectName(QStringLiteral("ScrollBox"));
    setWidgetResizable(false);
    setWidget(m_canvas);
    setFocusPolicy(Qt::NoFocus);
    // Shown small, the work area ends inside the window; beyond it is grey.
    QPalette around = viewport()->palette();
    around.setColor(QPalette::Window, QColor(160, 160, 160));
    viewport()->setPalette(around);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    fitCanvas();
}

void TScrollBox::setWorkSize(QSize size) {
    m_workSize = size;
    fitCanvas();
}

void TScrollBox::scrollToOrigin() {
    setScrollPosition(QPoint(0, 0));
}

QPoint TScrollBox::scrollPosition() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TScrollBox::setScrollPosition(QPoint position) {
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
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
    wheel(event->angleDelta().y(), event->modifiers(), event->position());
    event->accept();
}

void TScrollBox::wheel(int angleDelta, Qt::KeyboardModifiers modifiers, QPointF pointer) {
    if (modifiers & Qt::ControlModifier)
        wheelZoom(angleDelta, pointer);
    else
        wheelScroll(angleDelta);
}

void TScrollBox::fitCanvas() {
    const QSize visible = viewport()->size();
    const double z = m_canvas->zoomFactor();
    const QSize work(static_cast<int>(std::ceil(m_workSize.width() * z)),
                     static_cast<int>(std::ceil(m_workSize.height() * z)));
    // From 1:1 up the canvas fills the visible part, as at 1:1. Smaller, it
    // ends with the work area: what is placed lies where printing, export
    // and every later view at 1:1 reach it, not in the window's far margin.
    const QSize size = z < 1 ? work
                             : QSize(std::max(work.width(), visible.width()),
                                     std::max(work.height(), visible.height()));
    if (m_canvas->size() != size) m_canvas->resize(size);
    m_canvas->update();
}

void TScrollBox::setZoom(int percent, QPointF anchor) {
    percent = std::clamp(percent, MinZoom, MaxZoom);
    if (percent == zoom()) return;
    // The scheme point under the centre of the anchor's pixel, in fractions
    // of a scheme pixel, goes back under it.
    const QPointF centre = anchor + QPointF(0.5, 0.5);
    const QPointF kept = (QPointF(scrollPosition()) + centre) / m_canvas->zoomFactor();
    m_canvas->m_zoomPercent = percent;
    fitCanvas();
    setScrollPosition((kept * m_canvas->zoomFactor() - centre).toPoint());
    emit zoomChanged(percent);
}

void TScrollBox::setZoom(int percent) {
    const QSize visible = viewport()->size();
    setZoom(percent, QPointF(visible.width() / 2.0, visible.height() / 2.0));
}

void TScrollBox::zoomIn() {
    const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), zoom());
    if (next != ZoomSteps.end()) setZoom(*next);
}

void TScrollBox::zoomOut() {
    const auto next = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), zoom());
    if (next != ZoomSteps.begin()) setZoom(*(next - 1));
}

void TScrollBox::wheelZoom(int angleDelta, QPointF anchor) {
    m_zoomRest += angleDelta;
    int notches = m_zoomRest / 120;
    m_zoomRest -= notches * 120;
    int percent = zoom();
    for (; notches > 0; --notches) {
        const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
        if (next != ZoomSteps.end()) percent = *next;
    }
    for (; notches < 0; ++notches) {
        const auto next = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
        if (next != ZoomSteps.begin()) percent = *(next - 1);
    }
    setZoom(percent, anchor);
}

void TScrollBox::fitRect(QRect schemeRect) {
    if (schemeRect.isEmpty()) schemeRect = QRect(QPoint(0, 0), m_workSize);
    // The room the visible part has even when both scroll bars show.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize room = maximumViewportSize() - QSize(bar, bar);
    const double fit = std::min(double(room.width()) / schemeRect.width(),
                                double(room.height()) / schemeRect.height());
    const int percent = std::clamp(static_cast<int>(std::floor(fit * 100)), MinZoom, MaxZoom);
    const bool changed = percent != zoom();
    m_canvas->m_zoomPercent = percent;
    fitCanvas();
    const QSize visible = viewport()->size();
    const QPointF centre = QRectF(schemeRect).center() * m_canvas->zoomFactor();
    setScrollPosition((centre - QPointF(visible.width() / 2.0, visible.height() / 2.0)).toPoint());
    if (changed) emit zoomChanged(percent);
}
