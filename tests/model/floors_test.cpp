// Background pictures fitted to the work area, the files taken as pictures,
// and lengths by scale.
#include "model/background.h"
#include "model/scalelengths.h"
#include "tests/model/testscheme.h"

#include <gtest/gtest.h>

#include <QColor>

using namespace Qt::Literals::StringLiterals;

namespace {

// ExceedsWorkArea is true once either side is larger, so an equal picture is not reduced. In every
// case the picture's longer side takes the work area's matching side. The other side becomes the
// work area's other side times the picture's short-to-long ratio. For example, 1200 × 1600 in 2000
// × 1000 gives a height of 1000 and a width of 2000 × 1200 / 1600 = 1500. Halves round to even,
// and the result keeps at least one pixel: 500 × 1 / 5000 = 0.1 gives 1.
TEST(BackgroundTest, PicturesLargerThanTheWorkAreaAreReducedToIt) {
    struct Case {
        QSize picture, work;
        bool exceeds;
        QSize reduced; // when it exceeds
    } cases[] = {
        {{3000, 1500}, {2000, 2000}, true, {2000, 1000}},
        {{1500, 3000}, {2000, 2000}, true, {1000, 2000}},
        {{1800, 1200}, {2000, 2000}, false, {}},
        {{2000, 2000}, {2000, 2000}, false, {}},
        {{3000, 3000}, {2000, 2000}, true, {2000, 2000}},
        // Higher than wide: the width follows the work area's width.
        {{1200, 1600}, {2000, 1000}, true, {1500, 1000}},
        {{2001, 10}, {2000, 2000}, true, {2000, 10}},
        // 0.25 x 2002 = 500.5 goes to the even 500; 0.25 x 2006 to 502.
        {{1000, 4000}, {2002, 3000}, true, {500, 3000}},
        {{1000, 4000}, {2006, 3000}, true, {502, 3000}},
        // A sliver keeps at least one pixel.
        {{1, 5000}, {500, 500}, true, {1, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << " x " << c.picture.height());
        EXPECT_EQ(ExceedsWorkArea(c.picture, c.work), c.exceeds);
        // The reduced size is checked only for pictures that exceed the work area; the others
        // leave it empty.
        if (c.exceeds) {
            EXPECT_EQ(ReducedPictureSize(c.picture, c.work), c.reduced);
        }
    }
}

// A 2 × 2 checkerboard stretched to 40 × 20 must come back non-null, at exactly that size, and as
// RGB32 even though the source is ARGB32.
TEST(BackgroundTest, StretchingIsSmoothAndGivesThe32BitFormat) {
    QImage checker(2, 2, QImage::Format_ARGB32);
    checker.setPixelColor(0, 0, Qt::black);
    checker.setPixelColor(1, 1, Qt::black);
    checker.setPixelColor(1, 0, Qt::white);
    checker.setPixelColor(0, 1, Qt::white);
    const TBackground b = StretchedBackground(checker, QSize(40, 20));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->size(), QSize(40, 20));
    EXPECT_EQ(b->format(), QImage::Format_RGB32);
    // Between a black and a white source pixel lies grey, not a hard edge.
    const int middle = qGray(b->pixel(20, 5));
    EXPECT_GT(middle, 40);
    EXPECT_LT(middle, 215);

    // At its own size the picture is kept as it is.
    const TBackground same = StretchedBackground(checker, QSize(2, 2));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->pixelColor(1, 0), QColor(Qt::white));
}

// The filter text must match exactly. A name counts as a picture by its last suffix, whatever its
// case ("FLOOR.JPG", "old.Bmp"). A suffix that only begins a known one ("jp", "pn") fails, and so
// do a folder named "plans.png" and a file named just "png".
TEST(BackgroundTest, PictureFilesAreKnownByTheirExactExtension) {
    EXPECT_EQ(PictureOpenFilter(),
              u"Все рисунки (*.gif *.jpg *.jpeg *.jpe *.mng *.png *.bmp);;GIF (*.gif);;"
              u"JPEG (*.jpg *.jpeg *.jpe);;MNG (*.mng);;PNG (*.png);;BMP (*.bmp)"_s);
    const std::pair<const char16_t*, bool> names[] = {
        {u"/plans/floor.png", true}, {u"/plans/FLOOR.JPG", true},  {u"scan.jpe", true},
        {u"scan.jpeg", true},        {u"a.b.gif", true},           {u"anim.mng", true},
        {u"old.Bmp", true},          {u"scan.jp", false},          {u"scan.pn", false},
        {u"scan.g", false},          {u"plan.OVP", false},         {u"notes.txt", false},
        {u"/plans/png", false},      {u"/plans.png/readme", false}};
    for (const auto& [name, picture] : names)
        EXPECT_EQ(IsPictureFileName(QString::fromUtf16(name)), picture)
            << QString::fromUtf16(name).toStdString();
}

// Floor 1: the reference 1-2 (10 m, drawn 300 px), then areas drawn 105 and
// 100 px long, stairs down of 4 m, a ramp; an area drawn on floor 2 that
// ends on floor 1.
class ScaleLengthsTest : public ::testing::Test {
protected:
    // gtest builds the fixture anew for each test, so the tests below can move nodes without
    // affecting one another.
    TPipeLine s;
    // The area numbers follow the order in which the constructor joins the areas, starting with
    // Reference at 1.
    enum { Reference = 1, Corridor, Third, StairsDown, Ramp, OtherFloor };

    // Drawn lengths in pixels are: reference (0,0)–(300,0) is 300, corridor 105, third 100, stairs
    // (400,105)–(460,185) is 60 by 80 and so 100, ramp 300, and the last area 30. The last
    // argument of JoinNodes gives 10 for the reference, 4 for the stairs and 0 elsewhere.
    ScaleLengthsTest() {
        const int n1 = PlaceNode(s, KindEntry, 0, 0);
        const int n2 = PlaceNode(s, KindNode, 300, 0);
        const int n3 = PlaceNode(s, KindNode, 300, 105);
        const int n4 = PlaceNode(s, KindNode, 400, 105);
        const int n5 = PlaceNode(s, KindNode, 460, 185);
        const int n6 = PlaceNode(s, KindNode, 460, 485);
        const int n7 = PlaceNode(s, KindExit, 460, 515, 2);
        JoinNodes(s, n1, n2, 10);
        JoinNodes(s, n2, n3, 0);
        JoinNodes(s, n3, n4, 0);
        s.Areas[JoinNodes(s, n4, n5, 4)].PathType = PathStairsDown;
        s.Areas[JoinNodes(s, n5, n6, 0)].PathType = PathRampDown;
        // ActiveFloor is 2 only while the last area is joined, so that area is drawn on floor 2.
        // It is then set back to 1, the floor that ActiveFloorOnly requests look at.
        s.ActiveFloor = 2;
        JoinNodes(s, n6, n7, 0);
        s.FloorCount = 2;
        s.ActiveFloor = 1;
    }
};

TEST_F(ScaleLengthsTest, DrawnLengthIsInTenThousandthsOfAPixel) {
    // 300 px × 10 000 = 3 000 000.
    EXPECT_EQ(DrawnLength(s, s.Areas[Reference]), 3'000'000);
    EXPECT_EQ(DrawnLength(s, s.Areas[StairsDown]), 1'000'000); // 60, 80
    s.Nodes[2].X = 1;
    s.Nodes[2].Y = 1;
    // Moving node 2 to (1, 1) gives √2 px, and 1.41421356 × 10 000 comes to 14142.
    EXPECT_EQ(DrawnLength(s, s.Areas[Reference]), 14142); // 1.41421356
}

TEST_F(ScaleLengthsTest, ChosenAreasGetTheirProportionalLength) {
    // Builds a request measured against the reference area; every other field keeps
    // TScaleRequest's default.
    auto request = [](TScaleRequest::Targets which, int target = 0) {
        TScaleRequest r;
        r.Reference = Reference;
        r.Which = which;
        r.Target = target;
        return r;
    };
    using L = std::vector<std::pair<int, double>>;
    struct Case {
        const char* what;
        TScaleRequest request;
        L lengths;
    };
    TScaleRequest noStairsDown = request(TScaleRequest::All);
    noStairsDown.PathTypes[PathStairsDown] = false;
    TScaleRequest everyFloor = request(TScaleRequest::All);
    everyFloor.ActiveFloorOnly = false;
    TScaleRequest onlyDoorways = request(TScaleRequest::All);
    // Only the fifth path type is ticked; no area of this scheme has it, so the result is empty.
    onlyDoorways.PathTypes = {false, false, false, false, true};
    // Third and StairsDown are both drawn 100 px, giving 100 / 300 × 10 = 3.333…; the exact match
    // with 3.333 means lengths come back rounded to three decimals. AllWithZeroLength drops
    // StairsDown, whose length is 4. OtherFloor's 30 px give 1. The ramp appears only when asked
    // for by number, and its 300 px give 10.
    const Case cases[] = {
        // 105 / 300 x 10 = 3.5; 100 / 300 x 10 = 3.333; no ramp, nothing of
        // floor 2 even though it ends on floor 1.
        {"all", request(TScaleRequest::All),
         L{{Corridor, 3.5}, {Third, 3.333}, {StairsDown, 3.333}}},
        {"zero values", request(TScaleRequest::AllWithZeroLength),
         L{{Corridor, 3.5}, {Third, 3.333}}},
        {"stairs down unticked", noStairsDown, L{{Corridor, 3.5}, {Third, 3.333}}},
        {"every floor", everyFloor,
         L{{Corridor, 3.5}, {Third, 3.333}, {StairsDown, 3.333}, {OtherFloor, 1}}},
        {"no path type ticked for these", onlyDoorways, L{}},
        {"a ramp by number", request(TScaleRequest::One, Ramp), L{{Ramp, 10}}},
        {"another floor by number", request(TScaleRequest::One, OtherFloor), L{{OtherFloor, 1}}},
        {"the reference itself", request(TScaleRequest::One, Reference), L{{Reference, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lengths = ScaledLengths(s, c.request);
        // The reference has a drawn length here, so a value is always expected.
        ASSERT_TRUE(lengths.has_value());
        L got;
        for (const TAreaLength& l : *lengths)
            got.emplace_back(l.Area, l.Length);
        EXPECT_EQ(got, c.lengths);
    }
}

// Without a drawn length there is no scale, so there is no result for all areas, none for a single
// target, and none when Reference is 0.
TEST_F(ScaleLengthsTest, AReferenceWithoutDrawnLengthGivesNothing) {
    s.Nodes[2].X = 0; // both ends of the reference on one point
    TScaleRequest r;
    r.Reference = Reference;
    EXPECT_FALSE(ScaledLengths(s, r).has_value());
    r.Which = TScaleRequest::One;
    r.Target = Corridor;
    EXPECT_FALSE(ScaledLengths(s, r).has_value());
    r.Reference = 0; // no reference chosen
    EXPECT_FALSE(ScaledLengths(s, r).has_value());
}

} // namespace
