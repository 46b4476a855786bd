// Zoom of the canvas: the one mapping of mouse positions, the wheel, the
// keys, fitting the floor, and editing in scheme pixels at any zoom.
#include "tests/editor/editortestutil.h"

#include "editor/statuspanels.h"
#include "model/edits.h"
#include "model/numformat.h"
#include "model/settingsfile.h"

#include <QAction>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ZoomTest : ::testing::Test {
    StartedWindow w;
    TPipeLine& s = w.scheme();
    TScrollBox* box = w.window->scrollBox();
    TCanvas* canvas = box->canvas();
    Mouse mouse{canvas};

    ZoomTest() {
        w.window->resize(800, 600);
        box->setZoom(100);
        s.SnapToGrid = false;
        SetModified(s, false);
    }
    ~ZoomTest() override { box->setZoom(100); }

    QPoint at(int n) const { return QPoint(s.Nodes[n].X, s.Nodes[n].Y); }
    // The canvas pixel shown at a point of the visible part.
    QPoint onCanvas(QPoint inView) const { return box->scrollPosition() + inView; }
    void key(Qt::Key k) { QTest::keyClick(w.window.get(), k, Qt::ControlModifier); }
};

} // namespace

// A click at any view point acts at the scheme point the one mapping gives,
// and the mapping goes back to the same place: below 1:1 a view pixel holds
// several scheme pixels, above it a scheme pixel covers several view pixels.
TEST_F(ZoomTest, MappingRoundTripsAndClicksPlaceNodesWhereItMaps) {
    w.window->SetEditMode(ModeNode);
    // Points of the canvas, which at 10 % is the work area's 200 x 200.
    const QPoint views[] = {{0, 0}, {7, 3}, {161, 95}, {199, 177}};
    for (const int percent : {10, 100, 333, 800}) {
        box->setZoom(percent);
        ASSERT_EQ(box->zoom(), percent);
        const double z = percent / 100.0;
        for (const QPoint v : views) {
            const QPoint p = canvas->schemePoint(QPointF(v));
            // The scheme point lies under the view pixel clicked ...
            EXPECT_LE(std::abs((p.x() + 0.5) * z - (v.x() + 0.5)), std::max(0.5, z / 2))
                << percent << " " << v.x();
            EXPECT_LE(std::abs((p.y() + 0.5) * z - (v.y() + 0.5)), std::max(0.5, z / 2))
                << percent << " " << v.y();
            // ... and maps back into that pixel (below 1:1) or to itself.
            const QPointF back = canvas->viewPoint(p);
            if (z <= 1)
                EXPECT_EQ(QPoint(int(std::floor(back.x())), int(std::floor(back.y()))), v)
                    << percent;
            else
                EXPECT_EQ(canvas->schemePoint(back), p) << percent;

            const int before = NodeCount(s);
            mouse.click(v.x(), v.y());
            ASSERT_EQ(NodeCount(s), before + 1) << percent;
            EXPECT_EQ(at(NodeCount(s)), p) << percent << " " << v.x() << "," << v.y();
            DeleteNode(s, NodeCount(s));
        }
    }
}

// Ctrl and the wheel zoom in steps about the pointer: the scheme point under
// it stays there (to a view pixel), while the plain wheel still scrolls.
TEST_F(ZoomTest, CtrlWheelZoomsAboutThePointer) {
    box->setScrollPosition(QPoint(600, 500));
    const QPoint pointer(300, 200);
    // Each turn keeps the spot under the centre of the pointer's pixel (in
    // fractions of scheme pixels) within a view pixel of that centre.
    auto pointerCentre = [&] { return QPointF(onCanvas(pointer)) + QPointF(0.5, 0.5); };
    struct Step {
        int delta;
        int zoom;
    } steps[] = {{120, 125}, {240, 200}, {-360, 100}, {-60, 100}, {-60, 75}, {120 * 20, 800}};
    for (const Step& step : steps) {
        const QPointF spot = pointerCentre() / canvas->zoomFactor();
        const QPoint c = onCanvas(pointer);
        mouse.wheel(c.x(), c.y(), step.delta, Qt::ControlModifier);
        EXPECT_EQ(box->zoom(), step.zoom) << step.delta;
        const QPointF miss = spot * canvas->zoomFactor() - pointerCentre();
        EXPECT_LE(std::abs(miss.x()), 1) << step.zoom;
        EXPECT_LE(std::abs(miss.y()), 1) << step.zoom;
        EXPECT_EQ(w.panel(StatusPanels::Zoom), u"Масштаб "_s + QString::number(step.zoom) + u'%');
    }

    // Without Ctrl the wheel scrolls 25 view pixels a notch at any zoom.
    const QPoint scroll = box->scrollPosition();
    const QPoint c = onCanvas(pointer);
    mouse.wheel(c.x(), c.y(), -240);
    EXPECT_EQ(box->zoom(), 800);
    EXPECT_EQ(box->scrollPosition(), scroll + QPoint(0, 50));
}

// The keys of the "Вид" menu: in and out through the steps about the
// window's centre, 1:1, and the whole active floor in the window.
TEST_F(ZoomTest, KeysZoomAndFitShowsTheWholeFloor) {
    const QPoint corners[] = {{40, 60}, {1900, 1500}, {900, 30}, {1200, 1900}};
    for (const QPoint c : corners)
        AddNode(s, KindNode, c.x(), c.y());
    AddArea(s, 1, 2);
    // A node on another floor is no part of this one.
    AddFloor(s);
    const int other = AddNode(s, KindNode, 1990, 1990);
    s.Nodes[other].Floor = 2;

    key(Qt::Key_0);
    const int fitted = box->zoom();
    EXPECT_LT(fitted, 50);
    EXPECT_GE(fitted, 25); // the floor spans about 1900 x 1900 pixels
    EXPECT_EQ(w.panel(StatusPanels::Zoom), u"Масштаб "_s + QString::number(fitted) + u'%');
    auto shows = [&](QPoint scheme) {
        const QRect visible(box->scrollPosition(), box->viewport()->size());
        return visible.contains(canvas->viewPoint(scheme).toPoint());
    };
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(shows(at(n))) << n;
    // And it fills the window: the floor spans most of its width or height.
    const QSize room = box->viewport()->size();
    const double spanX = (1900 - 40) * canvas->zoomFactor() / room.width();
    const double spanY = (1900 - 30) * canvas->zoomFactor() / room.height();
    EXPECT_GT(std::max(spanX, spanY), 0.85);

    // 1:1, then in and out through the steps, about the centre of the window.
    key(Qt::Key_1);
    EXPECT_EQ(box->zoom(), 100);
    EXPECT_EQ(w.panel(StatusPanels::Zoom), u"Масштаб 100%"_s);
    const QPoint centre(box->viewport()->width() / 2, box->viewport()->height() / 2);
    const QPoint middle = canvas->schemePoint(QPointF(onCanvas(centre)));
    key(Qt::Key_Plus);
    EXPECT_EQ(box->zoom(), 125);
    key(Qt::Key_Equal); // the same key without Shift
    EXPECT_EQ(box->zoom(), 150);
    key(Qt::Key_Minus);
    EXPECT_EQ(box->zoom(), 125);
    const QPoint stillMiddle = canvas->schemePoint(QPointF(onCanvas(centre)));
    EXPECT_LE((stillMiddle - middle).manhattanLength(), 2);

    // The ends of the steps hold.
    box->setZoom(800);
    key(Qt::Key_Plus);
    EXPECT_EQ(box->zoom(), 800);
    box->setZoom(10);
    key(Qt::Key_Minus);
    EXPECT_EQ(box->zoom(), 10);

    // A floor with nothing but its picture: the picture whole, enlarged.
    ResetScheme(s);
    auto picture = std::make_shared<QImage>(300, 200, QImage::Format_RGB32);
    picture->fill(Qt::white);
    SetBackground(s, 1, picture);
    key(Qt::Key_0);
    EXPECT_GT(box->zoom(), 150);
    EXPECT_TRUE(shows({0, 0}));
    EXPECT_TRUE(shows({299, 199}));
}

// Smaller than 1:1 the canvas is the work area and no more, so nothing can be
// placed beyond it; from 1:1 up it fills the window as at 1:1.
TEST_F(ZoomTest, ShownSmallTheCanvasEndsWithTheWorkArea) {
    box->setZoom(25);
    EXPECT_EQ(canvas->size(), QSize(500, 500));
    EXPECT_EQ(canvas->schemeSize(), QSize(2000, 2000));
    EXPECT_GT(box->viewport()->width(), 500);

    box->setWorkSize(QSize(300, 200));
    box->setZoom(100);
    EXPECT_EQ(canvas->size(), box->viewport()->size());
    box->setZoom(200);
    EXPECT_EQ(canvas->size(), box->viewport()->size());
    box->setWorkSize(QSize(s.Settings.WorkWidth, s.Settings.WorkHeight));
}

// Snapping, hit tests, hints and dragging keep their scheme pixels at 250 %:
// the hit box of a node is 2.5 times larger on the screen, a drag of 50 view
// pixels moves 20 scheme pixels.
TEST_F(ZoomTest, SnappingHitsAndDragsStayInSchemePixelsAt250) {
    box->setZoom(250);
    auto view = [&](QPoint scheme) { return canvas->viewPoint(scheme).toPoint(); };

    s.SnapToGrid = true;
    w.window->SetEditMode(ModeNode);
    const QPoint click = view({103, 57});
    mouse.click(click.x(), click.y());
    ASSERT_EQ(NodeCount(s), 1);
    EXPECT_EQ(at(1), QPoint(102, 57)); // (x div 5) * 5 + 2

    // The hit box: from 5 scheme pixels before the centre to 6 after it.
    w.window->SetEditMode(ModeNone);
    struct Hit {
        QPoint scheme;
        bool onNode;
    } hits[] = {{{108, 57}, true}, {{97, 62}, true}, {{109, 57}, false}, {{102, 51}, false}};
    for (const Hit& h : hits) {
        const QPoint v = view(h.scheme);
        mouse.move(v.x(), v.y());
        EXPECT_EQ(s.MouseX, h.scheme.x());
        EXPECT_EQ(s.MouseY, h.scheme.y());
        EXPECT_EQ(NodeAtMouse(s, s.MouseX, s.MouseY) == 1, h.onNode) << h.scheme.x();
        EXPECT_EQ(canvas->hintText().startsWith(u"Узел № 1"_s), h.onNode) << h.scheme.x();
    }

    // An area is hit less than AreaWidth scheme pixels from its line.
    AddNode(s, KindNode, 302, 57);
    AddArea(s, 1, 2, 10, 1);
    const QPoint near = view({200, 57 + s.Settings.AreaWidth - 1});
    mouse.move(near.x(), near.y());
    EXPECT_TRUE(canvas->hintText().startsWith(u"Участок № 1-2"_s))
        << canvas->hintText().toStdString();
    const QPoint far = view({200, 57 + s.Settings.AreaWidth});
    mouse.move(far.x(), far.y());
    EXPECT_TRUE(canvas->hintText().isEmpty());

    // 50 view pixels to the right are 20 scheme pixels, snapped.
    const QPoint grip = view(at(1));
    mouse.drag(grip, grip + QPoint(50, 0));
    EXPECT_EQ(at(1), QPoint(122, 57));
}

// The zoom is kept in settings.ini and a plan opens at it.
TEST(ZoomSetting, KeptAcrossStarts) {
    ForgetSettings();
    {
        StartedWindow w;
        EXPECT_EQ(w.window->scrollBox()->zoom(), 100);
        EXPECT_EQ(w.panel(StatusPanels::Zoom), u"Масштаб 100%"_s);
        w.window->scrollBox()->setZoom(150);
        w.scheme().Modified = false;
        w.window->close();
    }
    TProgramSettings settings;
    TWindowLayout layout;
    LoadSettings(settings, layout);
    EXPECT_EQ(layout.Zoom, 150);

    const QString plan = TempPath(u"zoomed.OVP"_s);
    WriteSmallPlan(plan);
    StartedWindow w(plan);
    EXPECT_EQ(w.window->scrollBox()->zoom(), 150);
    EXPECT_EQ(w.panel(StatusPanels::Zoom), u"Масштаб 150%"_s);
    EXPECT_EQ(w.window->scrollBox()->canvas()->width(), 3000); // 2000 work pixels at 150 %
    ForgetSettings();
}
