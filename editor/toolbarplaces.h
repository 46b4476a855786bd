#pragma once
// Where the toolbars sit: the dock, the row (rows are separated by toolbar
// breaks) and the place within the row, as stored in "settings.ini".

#include "model/settings.h"

#include <QString>

#include <array>
#include <optional>

class QMainWindow;
class QToolBar;

using ToolbarSet = std::array<QToolBar*, ToolbarCount>;
using ToolbarPlaces = std::array<TToolbarPlace, ToolbarCount>;

// "TBDockTop", "TBDockLeft", "TBDockRight", "TBDockBottom" (letter case
// ignored) and the toolbar areas they stand for; nothing for any other name.
std::optional<Qt::ToolBarArea> DockArea(const QString& name);
QString DockName(Qt::ToolBarArea area);

// Puts every toolbar in place: "nil" means its default dock, a name that is
// no dock leaves it floating. Within a dock, rows and then positions give
// the order; ties keep the order of the toolbars in the settings file.
void ApplyToolbarPlaces(QMainWindow& window, const ToolbarSet& bars, const ToolbarPlaces& places);

// The current places; a floating toolbar gets "nil". Positions are counted
// from 0 within each row.
ToolbarPlaces CaptureToolbarPlaces(const QMainWindow& window, const ToolbarSet& bars);
