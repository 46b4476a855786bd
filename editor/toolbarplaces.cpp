/*
 * Converts between stored toolbar places (dock name, row, position) and a QMainWindow's live
 * layout. ApplyToolbarPlaces groups the toolbars by dock, sorts them, removes them all and re-adds
 * them dock by dock with breaks between rows; toolbars with no known dock become separate tool
 * windows. CaptureToolbarPlaces reads the pixel positions of docked toolbars and ranks rows and
 * positions from 0, through the same Docks table.
 */
#include "editor/toolbarplaces.h"

#include <QMainWindow>
#include <QToolBar>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::array<std::pair<Qt::ToolBarArea, const char16_t*>, 4> Docks = {{
    {Qt::TopToolBarArea, u"TBDockTop"},
    {Qt::LeftToolBarArea, u"TBDockLeft"},
    {Qt::RightToolBarArea, u"TBDockRight"},
    {Qt::BottomToolBarArea, u"TBDockBottom"},
}};

bool horizontal(Qt::ToolBarArea area) {
    return area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
}

// Makes a toolbar left floating by an earlier call an ordinary docked one again.
void unfloat(QToolBar* bar) {
    // The toolbar is hidden here and shown again by ApplyToolbarPlaces once it is back in a dock.
    if (!bar->isWindow()) return;
    bar->hide();
    bar->setWindowFlags(Qt::Widget);
    bar->setMovable(true);
}

void leaveFloating(QMainWindow& window, QToolBar* bar) {
    window.removeToolBar(bar);
    // A tool window with a frame, so the window manager lets the user move
    // it out of the way.
    bar->setWindowFlags(Qt::Tool);
    // The main window's layout no longer knows this toolbar, so it must not
    // try to dock it while it is dragged.
    bar->setMovable(false);
    bar->adjustSize();
    // Every floating toolbar gets the same spot, so several of them stack on one another.
    bar->move(window.geometry().topLeft() + QPoint(40, 80));
    bar->show();
}

} // namespace

std::optional<Qt::ToolBarArea> DockArea(const QString& name) {
    for (const auto& [area, dock] : Docks)
        if (name.compare(QString::fromUtf16(dock), Qt::CaseInsensitive) == 0) return area;
    return std::nullopt;
}

QString DockName(Qt::ToolBarArea area) {
    for (const auto& [a, dock] : Docks)
        if (a == area) return QString::fromUtf16(dock);
    return u"nil"_s;
}

void ApplyToolbarPlaces(QMainWindow& window, const ToolbarSet& bars, const ToolbarPlaces& places) {
    const TWindowLayout defaults = DefaultWindowLayout();
    // (row, pos, index) per dock
    std::array<std::vector<std::tuple<int, int, int>>, Docks.size()> byDock;
    std::vector<int> floating;
    for (int i = 0; i < ToolbarCount; ++i) {
        const TToolbarPlace& place = places[static_cast<size_t>(i)];
        QString dock = place.Dock;
        // If the default dock is itself no dock name, the toolbar floats.
        if (dock.compare(u"nil"_s, Qt::CaseInsensitive) == 0)
            dock = defaults.Toolbars[static_cast<size_t>(i)].Dock;
        const std::optional<Qt::ToolBarArea> area = DockArea(dock);
        if (!area) {
            floating.push_back(i);
            continue;
        }
        for (size_t d = 0; d < Docks.size(); ++d)
            if (Docks[d].first == *area) byDock[d].emplace_back(place.Row, place.Pos, i);
    }

    // With every toolbar out, each dock starts empty, so the order of the addToolBar calls below
    // alone decides the layout.
    for (QToolBar* bar : bars) {
        unfloat(bar);
        window.removeToolBar(bar);
    }
    for (size_t d = 0; d < Docks.size(); ++d) {
        // Tuples sort by row, then position, then toolbar index, which is what keeps ties in
        // settings-file order.
        std::sort(byDock[d].begin(), byDock[d].end());
        bool first = true;
        int row = 0;
        for (const auto& [r, pos, i] : byDock[d]) {
            // Breaks come only where the row number changes, so gaps vanish: rows 0, 0, 2 give two
            // toolbars, one break, one toolbar.
            if (!first && r != row) window.addToolBarBreak(Docks[d].first);
            first = false;
            row = r;
            QToolBar* bar = bars[static_cast<size_t>(i)];
            window.addToolBar(Docks[d].first, bar);
            bar->show();
        }
    }
    for (int i : floating)
        leaveFloating(window, bars[static_cast<size_t>(i)]);
}

ToolbarPlaces CaptureToolbarPlaces(const QMainWindow& window, const ToolbarSet& bars) {
    ToolbarPlaces places;
    // (row coordinate, place coordinate, index) per dock
    std::array<std::vector<std::tuple<int, int, int>>, Docks.size()> byDock;
    for (int i = 0; i < ToolbarCount; ++i) {
        QToolBar* bar = bars[static_cast<size_t>(i)];
        if (bar->isFloating()) {
            places[static_cast<size_t>(i)] = {0, 0, u"nil"_s};
            continue;
        }
        const Qt::ToolBarArea area = window.toolBarArea(bar);
        for (size_t d = 0; d < Docks.size(); ++d) {
            if (Docks[d].first != area) continue;
            // Rows count from the window's edge inwards, as the dock adds them.
            const QPoint at = bar->pos();
            // Negating puts the edge row first: bottom rows at y 600 and 570 sort as -600 and -570
            // and become rows 0 and 1.
            const bool fromFarEdge = area == Qt::BottomToolBarArea || area == Qt::RightToolBarArea;
            const int across = horizontal(area) ? at.y() : at.x();
            const int along = horizontal(area) ? at.x() : at.y();
            byDock[d].emplace_back(fromFarEdge ? -across : across, along, i);
        }
    }
    for (size_t d = 0; d < Docks.size(); ++d) {
        std::sort(byDock[d].begin(), byDock[d].end());
        int row = -1, pos = 0, lastRowCoord = 0;
        for (const auto& [rowCoord, placeCoord, i] : byDock[d]) {
            // Toolbars in one row share the same across coordinate. Each new value opens the next
            // row and restarts positions at 0, and because row starts at -1 the first toolbar
            // opens row 0.
            if (row < 0 || rowCoord != lastRowCoord) {
                ++row;
                pos = 0;
                lastRowCoord = rowCoord;
            }
            places[static_cast<size_t>(i)] = {pos++, row, DockName(Docks[d].first)};
        }
    }
    return places;
}
