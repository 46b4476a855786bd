#include "model/schemehost.h"
#include "model/undo.h"
#include "tests/model/testscheme.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

struct UndoHost : SchemeHost {
    bool canUndo = false, canRedo = false;
    int floorRebuilds = 0;
    void undoStateChanged(bool u, bool r) override {
        canUndo = u;
        canRedo = r;
    }
    void floorsChanged() override { ++floorRebuilds; }
};

struct UndoTest : ::testing::Test {
    TPipeLine s;
    UndoHost host;

    UndoTest() {
        s.Host = &host;
        ResetScheme(s);
        s.SnapToGrid = false;
    }
    const TUndoStore& store() const { return *s.UndoStore; }

    // One adding operation: a plain node at (x, 10).
    void add(int x) {
        s.MouseX = x;
        s.MouseY = 10;
        AddNode(s, KindNode);
    }
    void expectStore(int depth, int counter, bool canUndo, bool canRedo) {
        EXPECT_EQ(store().UndoDepth, depth);
        EXPECT_EQ(store().RedoCounter, counter);
        EXPECT_EQ(host.canUndo, canUndo);
        EXPECT_EQ(host.canRedo, canRedo);
    }
};

} // namespace

TEST_F(UndoTest, WorkedSequence) {
    expectStore(0, 0, false, false);
    add(10); // S0 -> S1
    add(20); // S1 -> S2
    add(30); // S2 -> S3
    expectStore(3, 1, true, false);

    Undo(s); // S2
    EXPECT_EQ(NodeCount(s), 2);
    expectStore(2, 2, true, true);

    Redo(s); // S3 was never stored: nothing happens and redo switches off
    EXPECT_EQ(NodeCount(s), 2);
    expectStore(2, 2, true, false);

    Undo(s); // S1
    EXPECT_EQ(NodeCount(s), 1);
    expectStore(1, 3, true, true);

    Redo(s); // S2
    EXPECT_EQ(NodeCount(s), 2);
    EXPECT_EQ(s.Nodes[2].X, 20);
    expectStore(3, 2, true, false);
    EXPECT_TRUE(store().LastWasRedo);
    EXPECT_FALSE(store().LastWasUndo);
}

TEST_F(UndoTest, FiftyStepsAreKept) {
    for (int i = 1; i <= 60; ++i)
        add(i);
    EXPECT_EQ(store().UndoDepth, UndoSlots);

    Undo(s);
    EXPECT_EQ(NodeCount(s), 59); // the state before the 60th operation
    for (int i = 2; i <= 50; ++i)
        Undo(s);
    EXPECT_EQ(NodeCount(s), 10);
    EXPECT_EQ(s.Nodes[10].X, 10);
    expectStore(0, 51, false, true);

    Undo(s); // nothing left
    EXPECT_EQ(NodeCount(s), 10);
    EXPECT_EQ(store().RedoCounter, 51);
}

TEST_F(UndoTest, DragIsStoredAfterTheMove) {
    add(10);
    add(20);
    // The drag moves node 2, then the mouse-up stores the moved state.
    s.Nodes[2].X = 80;
    TakeSnapshot(s);
    Undo(s);
    EXPECT_EQ(NodeCount(s), 2);
    EXPECT_EQ(s.Nodes[2].X, 80);
    Undo(s); // back before the second add: the state between it and the drag is gone
    EXPECT_EQ(NodeCount(s), 1);
}

TEST_F(UndoTest, RestoreKeepsTheFlagsOfSurvivingIndices) {
    add(10);
    add(20);
    add(30);
    s.Nodes[2].Selected = true;
    s.Nodes[1].ArrivalCount = 1;
    TakeSnapshot(s);
    // Node 1 goes; node 2 moves into its place with its flags.
    s.Nodes.erase(s.Nodes.begin() + 1);
    s.Nodes[1].Number = u"A"_s;
    Undo(s);
    ASSERT_EQ(NodeCount(s), 3);
    EXPECT_EQ(s.Nodes[1].X, 10);
    EXPECT_EQ(s.Nodes[1].Number, DefaultNumber());
    EXPECT_EQ(s.Nodes[1].ArrivalCount, 1);
    EXPECT_TRUE(s.Nodes[1].Selected); // the flag of the node now at index 1
    EXPECT_FALSE(s.Nodes[2].Selected);
    EXPECT_FALSE(s.Nodes[3].Selected); // a new element starts cleared
    EXPECT_FALSE(s.Nodes[3].Hover);
}

TEST_F(UndoTest, DocumentFieldsTravel) {
    s.FloorCount = 3;
    s.ActiveFloor = 2;
    s.Settings.DifferentArrivalTimes = true;
    s.Settings.AccumulationTime = true;
    const int a = PlaceNode(s, KindEntry, 10, 10, 2);
    const int b = PlaceNode(s, KindExit, 90, 10, 3);
    JoinNodes(s, a, b, 7.5);
    s.Nodes[a].People = 40;
    s.Nodes[a].Mobility = 2;
    s.Nodes[a].ProjArea = 0.125;
    TakeSnapshot(s);

    s.FloorCount = 1;
    s.ActiveFloor = 1;
    s.Settings.DifferentArrivalTimes = false;
    s.Settings.AccumulationTime = false;
    s.Nodes.resize(1);
    s.Areas.resize(1);
    s.Settings.Precision = 5; // not part of the document
    const int rebuilds = host.floorRebuilds;
    Undo(s);

    EXPECT_EQ(s.FloorCount, 3);
    EXPECT_EQ(s.ActiveFloor, 2);
    EXPECT_TRUE(s.Settings.DifferentArrivalTimes);
    EXPECT_TRUE(s.Settings.AccumulationTime);
    EXPECT_EQ(s.Settings.Precision, 5);
    ASSERT_EQ(NodeCount(s), 2);
    EXPECT_EQ(s.Nodes[a].People, 40);
    EXPECT_EQ(s.Nodes[a].Mobility, 2);
    EXPECT_EQ(s.Nodes[a].ProjArea, 0.125);
    EXPECT_EQ(s.Nodes[b].Floor, 3);
    ASSERT_EQ(AreaCount(s), 1);
    EXPECT_EQ(s.Areas[1].Length, 7.5);
    EXPECT_EQ(s.Areas[1].Node2, b);
    EXPECT_EQ(host.floorRebuilds, rebuilds + 1);
}

TEST_F(UndoTest, SnapshotsShareThePictures) {
    auto picture = std::make_shared<const QImage>(20, 20, QImage::Format_RGB32);
    std::weak_ptr<const QImage> watch = picture;
    s.Backgrounds[1] = std::move(picture);
    add(10);
    s.Backgrounds[1].reset(); // deleting a picture is no undo step
    ASSERT_FALSE(watch.expired());
    Undo(s);
    EXPECT_EQ(s.Backgrounds[1], watch.lock());

    // A picture loaded after the snapshot stays through the undo.
    s.Backgrounds[1].reset();
    auto later = std::make_shared<const QImage>(10, 10, QImage::Format_RGB32);
    add(20);
    s.Backgrounds[1] = later;
    Undo(s);
    EXPECT_EQ(s.Backgrounds[1], later);
}

TEST_F(UndoTest, AReusedSlotHoldsNoEarlierPicture) {
    add(10);
    s.Backgrounds[1] = std::make_shared<const QImage>(10, 10, QImage::Format_RGB32);
    add(20); // slot 2 holds the picture
    Undo(s);
    s.Backgrounds[1].reset();
    add(30); // slot 2 again, now without a picture
    Undo(s);
    EXPECT_EQ(s.Backgrounds[1], nullptr);

    // A new plan lets go of everything the old plan's snapshots held.
    auto picture = std::make_shared<const QImage>(10, 10, QImage::Format_RGB32);
    std::weak_ptr<const QImage> watch = picture;
    s.Backgrounds[1] = std::move(picture);
    add(40);
    ResetScheme(s);
    EXPECT_TRUE(watch.expired());
}

TEST_F(UndoTest, NewSchemeResetsTheStore) {
    add(10);
    add(20);
    Undo(s);
    Undo(s);
    ResetScheme(s);
    expectStore(0, 0, false, false);
    EXPECT_TRUE(store().LastWasUndo);
    EXPECT_FALSE(store().LastWasRedo);
    Redo(s);
    Undo(s);
    EXPECT_EQ(NodeCount(s), 0);
}

TEST_F(UndoTest, PendingAreaStartDoesNotOutliveItsNode) {
    add(10);
    add(20);
    s.AreaStartNode = 2;
    Undo(s);
    EXPECT_EQ(s.AreaStartNode, 0);
}
