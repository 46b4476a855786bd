#include "model/draw.h"
#include "tests/model/testscheme.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 128, 0);
const QRgb Grey = qRgb(128, 128, 128);
const QRgb Magenta = qRgb(255, 0, 255);
const QRgb Lime = qRgb(0, 255, 0);

// An open scheme with the display switches the pixel checks rely on.
struct DrawTest : ::testing::Test {
    TPipeLine s;

    DrawTest() {
        ResetScheme(s);
        s.SnapToGrid = false;
        s.ShowNumbers = false;
        // Plain nodes apart from the green of the areas.
        s.Settings.NodeColor = RgbColor(255, 0, 255);
    }

    int place(uint8_t kind, int x, int y, uint8_t floor = 1) {
        return PlaceNode(s, kind, x, y, floor);
    }
    int join(int a, int b, double length = 1) { return JoinNodes(s, a, b, length); }

    // Paints onto a grey image; normal mode when `visible` is given.
    QImage render(QSize size = {200, 200}, QRect visible = {}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Grey);
        QPainter painter(&image);
        const bool full = visible.isNull();
        DrawScheme(s, painter, full ? image.rect() : visible, full);
        return image;
    }
};

// Bounding box of the pixels of one colour inside `area`.
QRect PixelsOf(const QImage& image, QRgb colour, QRect area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour) box |= QRect(x, y, 1, 1);
    return box;
}

int CountPixels(const QImage& image, QRgb colour, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour) ++count;
    return count;
}

// Pixels of black text, antialiased edges included.
int DarkPixels(const QImage& image, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (std::max({qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)),
                          qBlue(image.pixel(x, y))}) < 100)
                ++count;
    return count;
}

} // namespace

TEST_F(DrawTest, ClosedDocumentIsNotTouched) {
    place(KindEntry, -20, 30);
    s.DocumentOpen = false;
    const QImage image = render();
    EXPECT_EQ(CountPixels(image, Grey, image.rect()), 200 * 200);
}

TEST(AreaArrow, Geometry) {
    using Arrow = std::array<QPoint, 3>;
    struct Case {
        int x1, y1, x2, y2;
        std::optional<Arrow> arrow;
    } cases[] = {
        {0, 0, 100, 0, Arrow{QPoint(56, 0), QPoint(43, -3), QPoint(43, 3)}},
        {100, 0, 0, 0, Arrow{QPoint(44, 0), QPoint(57, 3), QPoint(57, -3)}},
        {0, 0, 0, 100, Arrow{QPoint(0, 56), QPoint(3, 43), QPoint(-3, 43)}},
        {0, 0, 10, 0, std::nullopt},
        {0, 0, 17, 17, std::nullopt},
        {0, 0, 18, 0, Arrow{QPoint(15, 0), QPoint(2, -3), QPoint(2, 3)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AreaArrow(c.x1, c.y1, c.x2, c.y2, 13, 0.24), c.arrow) << c.x2 << "," << c.y2;
}

TEST_F(DrawTest, ArrowIsAWhiteTriangleOnTheLine) {
    s.Settings.AreaWidth = 1;
    s.Settings.NodeSize = 3;
    s.Settings.ShowArrows = true;
    join(place(KindNode, 20, 50), place(KindNode, 120, 50));
    join(place(KindNode, 20, 150), place(KindNode, 30, 150));
    QImage image = render();
    // Tip (76, 50), corners (63, 47) and (63, 53): the arrow of (0, 0)-(100, 0) moved by (20, 50).
    EXPECT_EQ(image.pixel(76, 50), Green);
    EXPECT_EQ(image.pixel(63, 47), Green);
    EXPECT_EQ(image.pixel(63, 53), Green);
    EXPECT_EQ(image.pixel(70, 50), White);
    EXPECT_EQ(image.pixel(90, 50), Green);
    // Ten pixels are too short for an arrow: the line between the two node
    // circles stays whole.
    EXPECT_EQ(CountPixels(image, Green, QRect(22, 150, 7, 1)), 7);

    // The outline stays one pixel wide on a wide line.
    s.Settings.AreaWidth = 5;
    image = render();
    EXPECT_EQ(image.pixel(68, 50), White);
    EXPECT_EQ(image.pixel(90, 52), Green);

    s.Settings.ShowArrows = false;
    image = render();
    EXPECT_EQ(image.pixel(70, 50), Green);
    EXPECT_EQ(image.pixel(63, 47), White);
}

TEST_F(DrawTest, AreasBetweenFloorsShowWhereTheOtherEndIs) {
    struct Case {
        uint8_t floor1, floor2, active;
        QRgb colour;
    } cases[] = {
        {1, 2, 1, Blue}, {1, 2, 2, Red}, {2, 1, 2, Red}, {2, 1, 1, Blue}, {1, 1, 1, Green},
    };
    s.FloorCount = 2;
    for (const Case& c : cases) {
        for (bool hover : {false, true}) {
            s.Nodes.resize(1);
            s.Areas.resize(1);
            s.ActiveFloor = c.active;
            join(place(KindNode, 20, 50, c.floor1), place(KindNode, 120, 50, c.floor2));
            s.Areas[1].Hover = hover;
            const QImage image = render();
            const QRgb expected = hover && c.colour == Green ? qRgb(70, 128, 0) : c.colour;
            EXPECT_EQ(image.pixel(70, 50), expected) << int(c.floor1) << int(c.floor2) << hover;
            // The emphasis widens the pen from 5 to 7 pixels.
            EXPECT_EQ(image.pixel(70, 53) == expected, hover) << int(c.active);
        }
    }
}

TEST_F(DrawTest, QuestionMarkOnlyForZeroLengthWhenSwitchedOn) {
    struct Case {
        double length;
        bool show, mark;
    } cases[] = {{0, true, true}, {0, false, false}, {0.01, true, false}};
    for (const Case& c : cases) {
        s.Areas.resize(1);
        s.Nodes.resize(1);
        join(place(KindNode, 50, 20), place(KindNode, 50, 120), c.length);
        s.Settings.ShowQuestionMarks = c.show;
        const QImage image = render();
        // The circle around the midpoint (50, 70) reaches x = 43 and 57.
        EXPECT_EQ(image.pixel(43, 70) == Green, c.mark) << c.length << c.show;
        EXPECT_EQ(image.pixel(57, 70) == Green, c.mark) << c.length << c.show;
        // The "?" at (47, 63) reaches right of the 5-pixel line.
        const QRect glyph(53, 64, 3, 10);
        EXPECT_EQ(CountPixels(image, White, glyph) < glyph.width() * glyph.height(), c.mark);
    }
}

TEST_F(DrawTest, EntriesAndExitsKeepTheirSizeAndSelectionFollowsNodeSize) {
    s.Settings.NodeSize = 20;
    place(KindEntry, 50, 50);
    place(KindExit, 150, 50);
    place(KindNode, 50, 150);
    QImage image = render();
    // Circle 11 pixels across; the entry's arrow comes in from x - 8, the exit's leaves to x + 10.
    EXPECT_EQ(PixelsOf(image, Blue, QRect(30, 30, 40, 40)), QRect(42, 45, 14, 11));
    EXPECT_EQ(PixelsOf(image, Red, QRect(130, 30, 40, 40)), QRect(145, 45, 16, 11));
    EXPECT_EQ(PixelsOf(image, Magenta, QRect(30, 130, 40, 40)), QRect(40, 140, 20, 20));

    s.Nodes[1].Selected = true;
    image = render();
    EXPECT_EQ(PixelsOf(image, Blue, QRect(30, 30, 40, 40)), QRect(37, 37, 27, 27));
}

TEST_F(DrawTest, LabelsAndPeopleCountsAreSeparateSwitches) {
    struct Case {
        bool numbers, people;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        s.Nodes.resize(1);
        place(KindEntry, 50, 50);
        s.Nodes[1].People = 25;
        s.ShowNumbers = c.numbers;
        s.Settings.ShowPeopleCount = c.people;
        const QImage image = render();
        // The label starts at (51, 51), the count ten pixels lower.
        EXPECT_EQ(DarkPixels(image, QRect(51, 52, 20, 7)) > 0, c.numbers) << c.numbers << c.people;
        EXPECT_EQ(DarkPixels(image, QRect(51, 64, 40, 8)) > 0, c.people) << c.numbers << c.people;
    }
}

TEST_F(DrawTest, NormalModePaintsOnlyTheWindowAndWhatReachesIntoIt) {
    auto picture = std::make_shared<QImage>(200, 200, QImage::Format_RGB32);
    picture->fill(qRgb(255, 255, 0));
    s.Backgrounds[1] = picture;
    s.ShowNumbers = true;
    const QRect window(50, 50, 100, 100);
    place(KindNode, 47, 100);  // circle reaches into the window
    place(KindNode, 20, 130);  // left of it, but its label reaches in
    place(KindNode, 100, 160); // entirely below it
    s.Nodes[2].Number = u"Лестничная клетка"_s;
    const QImage image = render({200, 200}, window);
    EXPECT_EQ(CountPixels(image, Grey, image.rect()), 200 * 200 - 100 * 100);
    EXPECT_EQ(CountPixels(image, Grey, window), 0);
    EXPECT_EQ(image.pixel(60, 60), qRgb(255, 255, 0));
    EXPECT_EQ(PixelsOf(image, Magenta, window), QRect(50, 99, 1, 3));
    EXPECT_GT(DarkPixels(image, QRect(60, 132, 40, 10)), 0);
}

TEST_F(DrawTest, RubberLineIsDottedToTheMouseAndSolidToANode) {
    const int start = place(KindNode, 20, 20);
    place(KindNode, 150, 150);
    s.AreaStartNode = start;
    s.MouseX = 102;
    s.MouseY = 22;
    QImage image = render();
    const int dotted = CountPixels(image, Lime, QRect(30, 19, 60, 5));
    EXPECT_GT(dotted, 15);
    EXPECT_LT(dotted, 45);
    // The line ends at the mouse as the canvas left it.
    const QRect end = PixelsOf(image, Lime, QRect(90, 15, 30, 15));
    EXPECT_GE(end.right(), 100);
    EXPECT_LE(end.right(), 102);

    s.MouseX = 151;
    s.MouseY = 149;
    image = render();
    EXPECT_EQ(CountPixels(image, Lime, QRect(30, 30, 100, 100)), 100); // solid
}

TEST_F(DrawTest, SelectedAreasAndSelectionRectangle) {
    s.FloorCount = 2;
    join(place(KindNode, 20, 50), place(KindNode, 120, 50));
    join(place(KindNode, 20, 150), place(KindNode, 120, 150, 2));
    s.Areas[1].Selected = s.Areas[2].Selected = true;
    s.RubberBand = true;
    s.AnchorX = 150;
    s.AnchorY = 10;
    s.MouseX = 190;
    s.MouseY = 40;
    const QImage image = render();
    // Solid markers at the second end and the midpoint, 6 pixels wide; the
    // dotted line between them runs along y = 50.
    EXPECT_EQ(PixelsOf(image, Blue, QRect(110, 40, 20, 10)), QRect(117, 47, 6, 3));
    EXPECT_EQ(PixelsOf(image, Blue, QRect(60, 40, 20, 10)), QRect(67, 47, 6, 3));
    EXPECT_EQ(image.pixel(117, 147), qRgb(166, 202, 240));
    EXPECT_EQ(PixelsOf(image, qRgb(0, 0, 0), QRect(140, 0, 60, 50)), QRect(150, 10, 41, 31));
}

TEST_F(DrawTest, FloorImageShowsTheGivenFloorWithoutEditingMarks) {
    s.Settings.WorkWidth = 300;
    s.Settings.WorkHeight = 200;
    s.FloorCount = 3;
    s.ActiveFloor = 1;
    auto picture = std::make_shared<QImage>(100, 60, QImage::Format_RGB32);
    picture->fill(qRgb(255, 255, 0));
    s.Backgrounds[2] = picture;
    const struct {
        int x1, y1, floor1, x2, y2, floor2;
    } areas[] = {
        {20, 100, 1, 120, 100, 1},  // floor 1 only
        {150, 150, 2, 250, 150, 2}, // floor 2
        {150, 30, 2, 250, 30, 3},   // stairs up from floor 2
        {280, 120, 2, 400, 120, 2}, // out of the work area
    };
    for (const auto& a : areas) {
        const int n1 = place(KindNode, a.x1, a.y1, static_cast<uint8_t>(a.floor1));
        join(n1, place(KindNode, a.x2, a.y2, static_cast<uint8_t>(a.floor2)));
    }
    // The editing state of the floor being drawn: none of it shows.
    s.Nodes[3].Selected = s.Nodes[4].Hover = true;
    s.Areas[2].Selected = s.Areas[2].Hover = true;
    s.AreaStartNode = 3;
    s.MouseX = 200;
    s.MouseY = 180;
    s.RubberBand = true;
    s.AnchorX = 140;
    s.AnchorY = 140;

    const QImage image = RenderFloorImage(s, 2);
    EXPECT_EQ(image.size(), QSize(300, 200));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 0)); // floor 2's picture
    EXPECT_EQ(image.pixel(150, 10), White);
    EXPECT_EQ(image.pixel(70, 100), White);  // floor 1 is not drawn
    EXPECT_EQ(image.pixel(200, 150), Green); // plain pen: no hover emphasis
    EXPECT_EQ(image.pixel(200, 153), White);
    EXPECT_EQ(image.pixel(200, 30), Blue); // the other end is above the floor drawn
    EXPECT_EQ(image.pixel(290, 120), Green);
    EXPECT_EQ(CountPixels(image, Blue, QRect(130, 130, 140, 40)), 0); // no selection marks
    EXPECT_EQ(CountPixels(image, Lime, image.rect()), 0);
    EXPECT_EQ(CountPixels(image, qRgb(0, 0, 0), QRect(130, 130, 170, 70)), 0);

    // The same floor as the canvas shows it when it is active, marks aside.
    s.Nodes[3].Selected = s.Nodes[4].Hover = false;
    s.Areas[2].Selected = s.Areas[2].Hover = false;
    s.AreaStartNode = 0;
    s.RubberBand = false;
    s.Settings.WorkWidth = 500; // the far area whole
    const QImage floor2 = RenderFloorImage(s, 2);
    s.ActiveFloor = 2;
    QImage canvas(500, 200, QImage::Format_RGB32);
    canvas.fill(Grey);
    QPainter painter(&canvas);
    DrawScheme(s, painter, canvas.rect(), true);
    painter.end();
    EXPECT_EQ(floor2, canvas);

    // A floor beyond the scheme's is white.
    EXPECT_EQ(CountPixels(RenderFloorImage(s, 5), White, QRect(0, 0, 500, 200)), 500 * 200);
}

TEST_F(DrawTest, DrawSchemePaintsTheFloorAskedFor) {
    s.FloorCount = 2;
    join(place(KindNode, 20, 50, 1), place(KindNode, 120, 50, 1));
    join(place(KindNode, 20, 150, 2), place(KindNode, 120, 150, 2));
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    DrawScheme(s, painter, image.rect(), true, 2);
    painter.end();
    EXPECT_EQ(image.pixel(70, 50), White);
    EXPECT_EQ(image.pixel(70, 150), Green);
    EXPECT_EQ(s.ActiveFloor, 1);
}

// The painter's scale is the canvas's zoom: positions and sizes follow it,
// and lines never get thinner than a pixel, so nothing breaks up when the
// floor is shown small.
TEST_F(DrawTest, ZoomScalesTheDrawingAndKeepsThinLinesWhole) {
    s.Settings.AreaWidth = 2;
    place(KindNode, 50, 50);
    join(place(KindNode, 10, 150), place(KindNode, 190, 150));
    auto renderAt = [&](double zoom, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Grey);
        QPainter painter(&image);
        painter.scale(zoom, zoom);
        DrawScheme(s, painter, QRect(0, 0, 200, 200), false);
        return image;
    };

    // At 200 % the circle of 7 pixels round (50, 50) is 14 round (100, 100),
    // and the area line 2 pixels thick is 4 thick at y = 300.
    const QImage big = renderAt(2, {400, 400});
    const QRect circle = PixelsOf(big, Magenta, QRect(80, 80, 40, 40));
    EXPECT_GE(circle.width(), 13);
    EXPECT_LE(circle.width(), 15);
    EXPECT_NEAR(circle.center().x(), 100, 2);
    EXPECT_EQ(PixelsOf(big, Green, QRect(150, 290, 1, 20)).height(), 4);

    // At 10 % the line is a whole row of pixels, not a broken one.
    const QImage small = renderAt(0.1, {20, 20});
    EXPECT_EQ(CountPixels(small, Green, QRect(2, 15, 16, 1)), 16);
}

namespace {

// A corridor free and a door congested on the way to exit 3; exit 5 is
// reached too, earlier, over an area close to what it carries.
struct ResultsTest : DrawTest {
    TResultsOverlay results;

    ResultsTest() {
        s.Settings.WorkWidth = 300;
        s.Settings.WorkHeight = 200;
        const int entry = place(KindEntry, 20, 60);
        const int node = place(KindNode, 140, 60);
        const int exit = place(KindExit, 260, 60);
        join(entry, node, 10);
        join(node, exit, 1);
        const int lowerEntry = place(KindEntry, 20, 160);
        join(lowerEntry, place(KindExit, 200, 160), 5);
        results.Revision = s.Revision;
        results.Areas.resize(4);
        results.Areas[1] = {TAreaState::Free, true, u"t = 0,12 мин."_s, {}, {}};
        results.Areas[2] = {
            TAreaState::Congested, true, u"t = 0,4 мин."_s, u"задержка 0,33 мин."_s, {}};
        results.Areas[3] = {TAreaState::NearCapacity, false, u"t = 0,2 мин."_s, {}, {}};
        results.Exits.resize(6);
        results.Exits[3].Label = u"T = 0,52 мин."_s;
        results.Exits[5].Label = u"T = 0,2 мин."_s;
        results.DesignExit = 3;
    }
};

} // namespace

// The results come in a second pass: every area in the colour of its state
// with its time in a box beside it, the design exit ringed with its time;
// printing and export get them through the same painting.
TEST_F(ResultsTest, PaintedOverTheSchemeInTheColourOfEachState) {
    const QRgb free = AreaStateColor(TAreaState::Free).rgb();
    const QRgb near = AreaStateColor(TAreaState::NearCapacity).rgb();
    const QRgb congested = AreaStateColor(TAreaState::Congested).rgb();

    const QImage plain = RenderFloorImage(s, 1);
    const QImage shown = RenderFloorImage(s, 1, &results);
    for (const QRgb c : {free, near, congested})
        EXPECT_EQ(CountPixels(plain, c, plain.rect()), 0);

    // Along the corridor, the door and the lower area; the path of the last
    // flow is thicker (2 x 5 + 4 against 5 + 2).
    EXPECT_EQ(PixelsOf(shown, free, QRect(60, 40, 1, 40)).height(), 14);
    EXPECT_EQ(PixelsOf(shown, congested, QRect(220, 40, 1, 28)).height(), 14);
    EXPECT_EQ(PixelsOf(shown, near, QRect(60, 140, 1, 40)).height(), 7);
    EXPECT_EQ(shown.pixel(60, 160), near);

    // The texts: below and right of each midpoint, and above the exits.
    EXPECT_GT(DarkPixels(shown, QRect(89, 69, 60, 14)), 0);
    EXPECT_EQ(DarkPixels(plain, QRect(89, 69, 60, 14)), 0);
    EXPECT_GT(DarkPixels(shown, QRect(209, 83, 80, 14)), 0); // the delay's line
    EXPECT_GT(DarkPixels(shown, QRect(272, 20, 28, 34)), 0);
    EXPECT_GT(DarkPixels(shown, QRect(212, 120, 60, 34)), 0);
    // The design exit's ring, the other exit without one.
    const QRgb ring = qRgb(150, 0, 0);
    EXPECT_GT(CountPixels(shown, ring, QRect(249, 49, 22, 22)), 20);
    EXPECT_EQ(CountPixels(shown, ring, QRect(189, 149, 22, 22)), 0);

    // The canvas draws the same in normal mode.
    QImage canvas(300, 200, QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        DrawScheme(s, painter, canvas.rect(), false, 0, &results);
    }
    EXPECT_EQ(CountPixels(canvas, congested, canvas.rect()),
              CountPixels(shown, congested, shown.rect()));

    // Results of another state of the document are not shown.
    ++s.Revision;
    EXPECT_EQ(RenderFloorImage(s, 1, &results), plain);
}

// What fitting the window shows of a floor: its nodes with their labels,
// the areas drawn on it, its picture; nothing of the other floors.
TEST_F(DrawTest, FloorExtentHoldsWhatTheFloorShows) {
    EXPECT_TRUE(FloorExtent(s, 1).isNull());
    s.FloorCount = 2;
    s.ShowNumbers = true;
    const int a = place(KindNode, 100, 100);
    const int b = place(KindNode, 400, 300);
    place(KindNode, 1500, 1500, 2);
    join(b, place(KindNode, 900, 50, 2)); // stairs: drawn on both floors
    join(a, b);
    const QRect extent = FloorExtent(s, 1);
    EXPECT_TRUE(extent.contains(QRect(90, 48, 812, 260)));
    EXPECT_LT(extent.right(), 920);
    EXPECT_LT(extent.bottom(), 330);
    EXPECT_FALSE(extent.contains(QPoint(1500, 1500)));

    auto picture = std::make_shared<QImage>(1200, 800, QImage::Format_RGB32);
    s.Backgrounds[1] = picture;
    EXPECT_EQ(FloorExtent(s, 1).bottomRight(), QPoint(1199, 799));
}

// Labels that would cover each other: the congested area's wins over the
// free one's, and the choice is made for the whole floor, so that a part of
// the window repainted on its own shows the same.
TEST_F(ResultsTest, LabelsDoNotCoverEachOtherWhicheverPartIsPainted) {
    const QRgb free = AreaStateColor(TAreaState::Free).rgb();
    const QRect freeCorner(89, 69, 9, 4); // the free label's box, top left
    auto paint = [&](QRect visible) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Grey);
        QPainter painter(&image);
        DrawScheme(s, painter, visible, false, 0, &results);
        return image;
    };
    EXPECT_GT(CountPixels(paint(QRect(0, 0, 300, 200)), free, freeCorner), 0);

    // A congested area just below the corridor: its label takes the place.
    const int a = place(KindNode, 30, 66);
    join(a, place(KindNode, 150, 66));
    results.Revision = s.Revision;
    results.Labels.reset();
    results.Areas.push_back(
        {TAreaState::Congested, false, u"t = 1 мин."_s, u"задержка 1 мин."_s, {}});
    EXPECT_EQ(CountPixels(paint(QRect(0, 0, 300, 200)), free, freeCorner), 0);
    EXPECT_EQ(CountPixels(paint(freeCorner), free, freeCorner), 0);
}
