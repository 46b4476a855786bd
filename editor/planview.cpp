// The main window's side of the zoom and of the results on the plan.
#include "editor/mainwindow.h"

#include "editor/canvas.h"
#include "editor/fcalc.h"
#include "editor/statuspanels.h"
#include "model/draw.h"
#include "model/numformat.h"
#include "model/resultsoverlay.h"
#include "report/planresults.h"

#include <QAction>

using namespace Qt::Literals::StringLiterals;

void TF::connectView() {
    connect(m_cmd.ZoomIn, &QAction::triggered, m_scrollBox, &TScrollBox::zoomIn);
    connect(m_cmd.ZoomOut, &QAction::triggered, m_scrollBox, &TScrollBox::zoomOut);
    connect(m_cmd.ZoomFit, &QAction::triggered, this, &TF::ZoomToFit);
    connect(m_cmd.Zoom100, &QAction::triggered, this, [this] { m_scrollBox->setZoom(100); });
    connect(m_scrollBox, &TScrollBox::zoomChanged, this, &TF::showZoom);
    // zoomChanged reports only later changes, so the status panel gets the starting zoom here.
    showZoom(m_scrollBox->zoom());
    connect(m_cmd.ShowResults, &QAction::toggled, this,
            [this](bool on) { m_scrollBox->canvas()->setResults(on ? m_results.get() : nullptr); });
}

void TF::setCalcDialog(TFcalc* dialog) {
    m_calcDialog = dialog;
    if (!dialog) return;
    connect(dialog, &TFcalc::calculationDone, this, [this](bool hasResults) {
        if (hasResults)
            ShowCalculationResults();
        else
            dropResults();
    });
}

void TF::ShowCalculationResults() {
    m_results = std::make_unique<const TResultsOverlay>(
        BuildResultsOverlay(m_scheme, LocaleDecimalSeparator()));
    m_scrollBox->canvas()->setResults(nullptr);
    // The action can be used only while a document is open.
    m_cmd.ShowResults->setEnabled(m_scheme.DocumentOpen);
    // When the action is already checked no toggled signal comes, so the canvas gets the overlay
    // directly; otherwise checking it fires toggled, which hands the overlay over.
    if (m_cmd.ShowResults->isChecked())
        m_scrollBox->canvas()->setResults(m_results.get());
    else
        m_cmd.ShowResults->setChecked(true);
}

void TF::dropResults() {
    if (!m_results) return;
    m_scrollBox->canvas()->setResults(nullptr);
    {
        // Blocked so the toggled handler does not run while the action is unchecked; the canvas
        // was cleared just above.
        const QSignalBlocker block(m_cmd.ShowResults);
        m_cmd.ShowResults->setChecked(false);
    }
    m_cmd.ShowResults->setEnabled(false);
    m_results.reset();
}

const TResultsOverlay* TF::shownResults() const {
    // An overlay that exists but is switched off counts as not shown.
    return m_cmd.ShowResults->isChecked() ? m_results.get() : nullptr;
}

void TF::ZoomToFit() {
    // Without an open document there is no floor to fit.
    if (!m_scheme.DocumentOpen) return;
    m_scrollBox->fitRect(FloorExtent(m_scheme, m_scheme.ActiveFloor));
}

void TF::showZoom(int percent) {
    m_panels->setText(StatusPanels::Zoom, u"Масштаб "_s + QString::number(percent) + u'%');
}
