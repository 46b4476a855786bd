// The main window's side of canvas editing: the windows and the popup menu
// the canvas asks for.
#include "editor/mainwindow.h"

#include "editor/canvas.h"
#include "editor/fpar.h"
#include "editor/fuzel.h"
#include "model/edits.h"
#include "model/selection.h"

#include <QAction>
#include <QMenu>

void TF::connectCanvas() {
    TCanvas* canvas = m_scrollBox->canvas();
    connect(canvas, &TCanvas::editModeChanged, this, &TF::SetEditMode);
    // The windows open once the mouse event that asked for them is over.
    connect(canvas, &TCanvas::nodeWindowRequested, this, &TF::openNodeWindow, Qt::QueuedConnection);
    connect(canvas, &TCanvas::areaWindowRequested, this, &TF::openAreaWindow, Qt::QueuedConnection);
    connect(canvas, &TCanvas::popupRequested, this, &TF::ShowCanvasMenu);

    connect(m_cmd.ElementParams, &QAction::triggered, this, &TF::elementParameters);
    connect(m_cmd.InsertNode, &QAction::triggered, this, &TF::insertNode);
    // As with the Edit menu, the shared items must not keep the popup's
    // enabling for their shortcuts.
    connect(m_cmd.CanvasMenu, &QMenu::aboutToHide, this, [this] {
        for (QAction* a : {m_cmd.Delete, m_cmd.Copy, m_cmd.Cut, m_cmd.Paste})
            a->setEnabled(m_scheme.DocumentOpen);
    });
}

void TF::ShowCanvasMenu(QPoint globalPosition) {
    // The right click put the pointer into MouseX, MouseY.
    const TPipeLine& s = m_scheme;
    const bool node = NodeAtMouse(s, s.MouseX, s.MouseY) != 0;
    const bool area = AreaAtMouse(s, s.MouseX, s.MouseY) != 0;
    m_cmd.InsertNode->setEnabled(area);
    m_cmd.Paste->setEnabled(ClipboardHasContent(s));
    for (QAction* a : {m_cmd.Copy, m_cmd.Cut, m_cmd.Delete, m_cmd.ElementParams})
        a->setEnabled(node || area);
    m_cmd.CanvasMenu->popup(globalPosition);
}

void TF::elementParameters() {
    const TPipeLine& s = m_scheme;
    if (s.EditMode != ModeNone) return;
    if (const int n = NodeAtMouse(s, s.MouseX, s.MouseY); n != 0)
        openNodeWindow(n);
    else if (const int a = AreaAtMouse(s, s.MouseX, s.MouseY); a != 0)
        openAreaWindow(a);
}

void TF::insertNode() {
    TPipeLine& s = m_scheme;
    if (s.EditMode != ModeNone || NodeAtMouse(s, s.MouseX, s.MouseY) != 0) return;
    if (const int a = AreaAtMouse(s, s.MouseX, s.MouseY); a != 0)
        SplitArea(s, a, s.MouseX, s.MouseY);
}

void TF::openNodeWindow(int node) {
    if (m_nodeWindow && IsNodeIndex(m_scheme, node)) m_nodeWindow->Open(node);
}

void TF::openAreaWindow(int area) {
    if (m_areaWindow && IsAreaIndex(m_scheme, area)) m_areaWindow->Open(area);
}
