// Toolbar docks, rows and positions, applied and captured, and kept in
// settings.ini from one run to the next.
#include "tests/editor/editortestutil.h"

#include "editor/toolbarplaces.h"
#include "model/settingsfile.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Lets pending events run and forces the window's layout to place its toolbars before reading them
// back, so the captured docks, rows and positions are those of the applied state and not of a
// layout not yet done.
ToolbarPlaces settle(StartedWindow& w) {
    QCoreApplication::processEvents();
    w.window->layout()->activate();
    return CaptureToolbarPlaces(*w.window, w.cmd().Toolbars);
}

// The trace names the expected dock, row and position, so a failure among the many toolbars shows
// which place was wrong.
void expectPlace(const TToolbarPlace& place, int pos, int row, const QString& dock) {
    SCOPED_TRACE(dock.toStdString() + " row " + std::to_string(row) + " pos " +
                 std::to_string(pos));
    EXPECT_EQ(place.Pos, pos);
    EXPECT_EQ(place.Row, row);
    EXPECT_EQ(place.Dock, dock);
}

} // namespace

// Dock names are read regardless of case, a name that is no dock gives no area, and names are
// written in the mixed-case TBDock form.
TEST(ToolbarPlaces, DockNames) {
    EXPECT_EQ(DockArea(u"tbdocktop"_s), Qt::TopToolBarArea);
    EXPECT_EQ(DockArea(u"TBDockBottom"_s), Qt::BottomToolBarArea);
    EXPECT_FALSE(DockArea(u"TBMain"_s).has_value());
    EXPECT_EQ(DockName(Qt::LeftToolBarArea), u"TBDockLeft"_s);
}

TEST(ToolbarPlaces, AppliedPlacesAreCapturedBack) {
    ForgetSettings();
    StartedWindow w;
    const ToolbarPlaces defaults = settle(w);
    const ToolbarPlaces expected = DefaultWindowLayout().Toolbars;
    // With the settings forgotten, a new window starts with the default layout.
    for (int i = 0; i < ToolbarCount; ++i)
        expectPlace(defaults[static_cast<size_t>(i)], expected[static_cast<size_t>(i)].Pos,
                    expected[static_cast<size_t>(i)].Row, expected[static_cast<size_t>(i)].Dock);

    ToolbarPlaces places = expected;
    places[TbHelp] = {0, 1, u"TBDockTop"_s};
    // Position 5 alone in row 0 of the bottom dock is captured back as position 0, and the
    // lowercase dock name is still taken.
    places[TbCalculate] = {5, 0, u"tbdockbottom"_s};
    // Rows 0 and 3 are the only rows used at the bottom, so row 3 is captured back as row 1: rows
    // keep their order, not their numbers.
    places[TbEtag] = {0, 3, u"TBDockBottom"_s};
    places[TbElements] = {0, 0, u"TBDockRight"_s};
    // A name that is no dock leaves this toolbar floating.
    places[TbUndoRendo] = {0, 0, u"Nowhere"_s};
    ApplyToolbarPlaces(*w.window, w.cmd().Toolbars, places);
    ToolbarPlaces got = settle(w);
    expectPlace(got[TbMain], 0, 0, u"TBDockTop"_s);
    expectPlace(got[TbHelp], 0, 1, u"TBDockTop"_s);
    expectPlace(got[TbCalculate], 0, 0, u"TBDockBottom"_s);
    expectPlace(got[TbEtag], 0, 1, u"TBDockBottom"_s);
    expectPlace(got[TbElements], 0, 0, u"TBDockRight"_s);
    // A toolbar left floating is saved as "nil" ...
    EXPECT_TRUE(w.cmd().Toolbars[TbUndoRendo]->isFloating());
    expectPlace(got[TbUndoRendo], 0, 0, u"nil"_s);

    // ... and comes back docked at its default dock.
    ApplyToolbarPlaces(*w.window, w.cmd().Toolbars, got);
    got = settle(w);
    EXPECT_FALSE(w.cmd().Toolbars[TbUndoRendo]->isFloating());
    // Docked again at the top after the main toolbar in row 0, so it is captured at position 1.
    expectPlace(got[TbUndoRendo], 1, 0, u"TBDockTop"_s);
    expectPlace(got[TbMain], 0, 0, u"TBDockTop"_s);
    expectPlace(got[TbEtag], 0, 1, u"TBDockBottom"_s);
}

TEST(ToolbarPlaces, KeptFromOneRunToTheNext) {
    ForgetSettings();
    ToolbarPlaces placed;
    QRect geometry;
    {
        StartedWindow w;
        ToolbarPlaces places = DefaultWindowLayout().Toolbars;
        places[TbHelp] = {0, 1, u"TBDockTop"_s};
        places[TbElements] = {0, 0, u"TBDockRight"_s};
        ApplyToolbarPlaces(*w.window, w.cmd().Toolbars, places);
        placed = settle(w);
        w.window->setGeometry(40, 50, 700, 500);
        geometry = w.window->geometry();
        // Answers no to any save prompt so that closing succeeds; the window ends with this block,
        // before the second start reads its places back.
        w.prompts.answers = {Prompts::Answer::No};
        ASSERT_TRUE(w.window->close());
    }
    StartedWindow w;
    const ToolbarPlaces restored = settle(w);
    for (int i = 0; i < ToolbarCount; ++i)
        expectPlace(restored[static_cast<size_t>(i)], placed[static_cast<size_t>(i)].Pos,
                    placed[static_cast<size_t>(i)].Row, placed[static_cast<size_t>(i)].Dock);
    EXPECT_EQ(w.window->geometry().size(), geometry.size());
}

TEST(ToolbarPlaces, WindowPlaceOffEveryScreenIsNotTaken) {
    ForgetSettings();
    TWindowLayout layout = DefaultWindowLayout();
    // These coordinates lie off every screen, so a started window whose centre is on a screen
    // shows the saved place was not used.
    layout.Left = -20000;
    layout.Top = -20000;
    ASSERT_TRUE(SaveSettings(TProgramSettings{}, layout));
    StartedWindow w;
    EXPECT_NE(QGuiApplication::screenAt(w.window->geometry().center()), nullptr);
}
