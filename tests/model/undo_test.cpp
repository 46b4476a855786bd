// Undo and redo over the steps the edit layer records.
#include "model/edits.h"
#include "model/schemehost.h"
#include "model/selection.h"
#include "model/undo.h"
#include "tests/model/testscheme.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace Qt::Literals::StringLiterals;

// Lets googletest print a snapshot in failure messages. One is subtracted from each count for the
// unused slot 0.
void PrintTo(const TSnapshot& d, std::ostream* out) {
    *out << "{floors " << int(d.FloorCount) << ", active " << int(d.ActiveFloor) << ", "
         << d.Nodes.size() - 1 << " nodes, " << d.Areas.size() - 1 << " areas}";
}

namespace {

// Keeps only the latest pair of undo and redo flags and counts floor rebuilds.
struct UndoHost : SchemeHost {
    bool canUndo = false, canRedo = false;
    int floorRebuilds = 0;
    void undoAvailabilityChanged(bool u, bool r) override {
        canUndo = u;
        canRedo = r;
    }
    void floorsChanged() override { ++floorRebuilds; }
};

// Each call makes a new shared image, so the tests can compare pictures by pointer.
TBackground Picture(int size) {
    return std::make_shared<const QImage>(size, size, QImage::Format_RGB32);
}

// Two floors; an entry, a plain node and an exit joined in a row on floor 1,
// a plain node on floor 2; a picture on floor 1 only. Built without steps.
void Base(TPipeLine& s) {
    // ResetScheme comes first and clears the history. Snapping is off so that drags move by the
    // exact mouse offset, and Modified is cleared after the direct edits.
    ResetScheme(s);
    s.SnapToGrid = false;
    s.FloorCount = 2;
    PlaceNode(s, KindEntry, 10, 10);
    PlaceNode(s, KindNode, 50, 10);
    PlaceNode(s, KindExit, 90, 10);
    PlaceNode(s, KindNode, 50, 60, 2);
    JoinNodes(s, 1, 2, 4);
    JoinNodes(s, 2, 3, 6);
    s.Nodes[1].People = 30;
    s.Nodes[3].Number = u"В1"_s;
    s.Backgrounds[1] = Picture(8);
    s.Modified = false;
}

struct UndoTest : ::testing::Test {
    TPipeLine s;
    UndoHost host;

    // The host is attached before Base, so notifications from ResetScheme already reach it.
    UndoTest() {
        s.Host = &host;
        Base(s);
    }
    TSnapshot doc() const { return CaptureSnapshot(s); }
    // Checks that the host's last report agrees with the actual depths of both stacks.
    void expectAvailable(bool canUndo, bool canRedo) const {
        EXPECT_EQ(host.canUndo, canUndo);
        EXPECT_EQ(host.canRedo, canRedo);
        EXPECT_EQ(UndoDepth(s) > 0, canUndo);
        EXPECT_EQ(RedoDepth(s) > 0, canRedo);
    }
};

// Selects only the dragged node, presses at from, moves to the midpoint and then to the end before
// releasing, so that one drag holds several moves.
void Drag(TPipeLine& s, int node, QPoint from, QPoint to) {
    ClearSelection(s);
    s.Nodes[static_cast<size_t>(node)].Selected = true;
    BeginDrag(s, node, from.x(), from.y());
    DragTo(s, (from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
    DragTo(s, to.x(), to.y());
    EndDrag(s);
}

} // namespace

// Each edit must change the snapshot, add exactly one undo step and set Modified. After that,
// undo, redo and undo again must return the snapshots taken before and after.
TEST_F(UndoTest, UndoThenRedoReturnsToTheSameDocument) {
    using Edit = std::function<void(TPipeLine&)>;
    struct Case {
        const char* name;
        Edit prepare; // run before the state "before" is taken
        Edit edit;
    } cases[] = {
        {"add node", {}, [](TPipeLine& t) { AddNode(t, KindExit, 200, 120); }},
        {"add area", {}, [](TPipeLine& t) { AddArea(t, 1, 3, 5, 1.5, PathDoorway); }},
        {"delete node", {}, [](TPipeLine& t) { DeleteNode(t, 2); }},
        {"delete area", {}, [](TPipeLine& t) { DeleteArea(t, 1); }},
        {"delete selection", [](TPipeLine& t) { t.Nodes[1].Selected = t.Areas[2].Selected = true; },
         [](TPipeLine& t) { DeleteSelection(t); }},
        {"cut", [](TPipeLine& t) { t.Areas[2].Selected = true; },
         [](TPipeLine& t) { CutSelection(t, 0, 0); }},
        {"paste",
         [](TPipeLine& t) {
             t.Areas[1].Selected = true;
             CopySelection(t, 0, 0);
         },
         [](TPipeLine& t) { PasteClipboard(t, 300, 200); }},
        {"drag",
         {},
         [](TPipeLine& t) {
             Drag(t, 2, {50, 10}, {72, 33});
         }},
        {"split area", {}, [](TPipeLine& t) { SplitArea(t, 2, 70, 11); }},
        {"complete area", [](TPipeLine& t) { t.AreaStartNode = 1; },
         [](TPipeLine& t) { CompleteArea(t, 300, 300); }},
        {"node window",
         {},
         [](TPipeLine& t) {
             SetNodeParameters(t, 1, {45, 0.125, MobilityM3, 4, u"Вход"_s});
         }},
        {"area window",
         {},
         [](TPipeLine& t) {
             SetAreaParameters(t, 2, {7.5, 1.2, PathStairsDown, true});
         }},
        {"lengths",
         {},
         [](TPipeLine& t) {
             const TAreaLength lengths[] = {{1, 2.5}, {2, 3.25}};
             SetAreaLengths(t, lengths);
         }},
        {"numbers", {}, [](TPipeLine& t) { ResetAllNumbers(t); }},
        {"switches", {}, [](TPipeLine& t) { SetCalculationSwitches(t, true, true); }},
        {"add floor", {}, [](TPipeLine& t) { AddFloor(t); }},
        {"delete floor", {}, [](TPipeLine& t) { DeleteFloor(t); }},
        {"load picture", {}, [](TPipeLine& t) { SetBackground(t, 2, Picture(4)); }},
        {"delete picture", {}, [](TPipeLine& t) { DeleteBackground(t, 1); }},
    };
    // Each case runs on its own scheme with no host. The depth is read after prepare, so a step
    // recorded there, such as the copy before the paste, is not counted as the edit's step.
    for (const Case& c : cases) {
        TPipeLine t;
        Base(t);
        if (c.prepare) c.prepare(t);
        const int depth = UndoDepth(t);
        const TSnapshot before = CaptureSnapshot(t);
        c.edit(t);
        const TSnapshot after = CaptureSnapshot(t);
        // Stops a case whose edit changed nothing, since undo would then prove nothing.
        ASSERT_NE(after, before) << c.name;
        EXPECT_EQ(UndoDepth(t), depth + 1) << c.name;
        EXPECT_TRUE(t.Modified) << c.name;

        ASSERT_TRUE(Undo(t)) << c.name;
        EXPECT_EQ(CaptureSnapshot(t), before) << c.name;
        ASSERT_TRUE(Redo(t)) << c.name;
        EXPECT_EQ(CaptureSnapshot(t), after) << c.name;
        ASSERT_TRUE(Undo(t)) << c.name;
        EXPECT_EQ(CaptureSnapshot(t), before) << c.name;
    }
}

TEST_F(UndoTest, FiveMixedChangesGoBackAndForth) {
    std::vector<TSnapshot> states{doc()};
    AddNode(s, KindNode, 200, 100);
    states.push_back(doc());
    AddArea(s, 3, 5);
    states.push_back(doc());
    Drag(s, 5, {200, 100}, {230, 140});
    states.push_back(doc());
    DeleteNode(s, 2);
    states.push_back(doc());
    SetAreaParameters(s, 1, {9, 2, PathHorizontal, false});
    states.push_back(doc());
    expectAvailable(true, false);

    // Modified is cleared before each undo to show that undo sets it again. Undo is still
    // available while states remain before k, and redo is available after the first undo.
    for (int k = 4; k >= 0; --k) {
        SetModified(s, false);
        ASSERT_TRUE(Undo(s)) << k;
        EXPECT_EQ(doc(), states[static_cast<size_t>(k)]) << k;
        // The scheme may now differ from its file.
        EXPECT_TRUE(s.Modified) << k;
        expectAvailable(k > 0, true);
    }
    EXPECT_FALSE(Undo(s));
    for (size_t k = 1; k <= 5; ++k) {
        ASSERT_TRUE(Redo(s)) << k;
        EXPECT_EQ(doc(), states[k]) << k;
        expectAvailable(true, k < 5);
    }
    EXPECT_FALSE(Redo(s));
    EXPECT_EQ(doc(), states[5]);
}

// Node 2 sits on a grid point and the press is at (50, 10). A click with no move, and a move to
// (51, 11) that keeps the node on its grid point, record nothing and leave Modified clear.
TEST_F(UndoTest, DragUndoesToThePressAndAStillClickRecordsNothing) {
    TNode& n = s.Nodes[2];
    n.X = n.SavedX = 52; // on the grid
    n.Y = n.SavedY = 12;
    n.Selected = true;
    s.SnapToGrid = true;
    const TSnapshot pressed = doc();

    // A click without a move, and moves that keep the node on its grid point.
    BeginDrag(s, 2, 50, 10);
    EndDrag(s);
    BeginDrag(s, 2, 50, 10);
    EXPECT_FALSE(DragTo(s, 50, 10));
    EXPECT_FALSE(DragTo(s, 51, 11));
    EndDrag(s);
    EXPECT_EQ(UndoDepth(s), 0);
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(doc(), pressed);
    expectAvailable(false, false);

    // An edit, then a drag of several moves: one step for the drag.
    AddNode(s, KindNode, 300, 300);
    const TSnapshot beforeDrag = doc();
    s.Nodes[2].Selected = true;
    BeginDrag(s, 2, 50, 10);
    // DragTo returns true only when the node's position changes. The last move shifts the press by
    // (30, 30), and (52, 12) becomes (82, 42), with the saved point updated on release.
    EXPECT_FALSE(DragTo(s, 51, 11));
    EXPECT_TRUE(DragTo(s, 63, 10));
    EXPECT_TRUE(DragTo(s, 75, 30));
    EXPECT_TRUE(DragTo(s, 80, 40));
    EndDrag(s);
    // Two steps: AddNode and the whole drag, however many moves it took.
    EXPECT_EQ(UndoDepth(s), 2);
    EXPECT_EQ(QPoint(s.Nodes[2].X, s.Nodes[2].Y), QPoint(82, 42));
    EXPECT_EQ(QPoint(s.Nodes[2].SavedX, s.Nodes[2].SavedY), QPoint(82, 42));
    const TSnapshot dragged = doc();

    // The first undo takes the drag back to the press, the second the edit.
    ASSERT_TRUE(Undo(s));
    EXPECT_EQ(doc(), beforeDrag);
    ASSERT_TRUE(Undo(s));
    EXPECT_EQ(doc(), pressed);
    ASSERT_TRUE(Redo(s));
    ASSERT_TRUE(Redo(s));
    EXPECT_EQ(doc(), dragged);
}

// Undoing the second AddNode leaves one redo, and AddArea then drops it. The scheme keeps the four
// base nodes plus the first added one, and the three areas including the new one.
TEST_F(UndoTest, ANewChangeDropsWhatCouldBeRedone) {
    AddNode(s, KindNode, 200, 100);
    AddNode(s, KindNode, 250, 100);
    ASSERT_TRUE(Undo(s));
    expectAvailable(true, true);
    AddArea(s, 1, 5);
    expectAvailable(true, false);
    EXPECT_FALSE(Redo(s));
    EXPECT_EQ(NodeCount(s), 5);
    EXPECT_EQ(AreaCount(s), 3);
    EXPECT_EQ(UndoDepth(s), 2);
}

// After 51 additions the history holds UndoSlots steps, so 50 undos reach the state after the
// first addition and no further.
TEST_F(UndoTest, FiftyOneChangesKeepFiftySteps) {
    const TSnapshot original = doc();
    std::vector<TSnapshot> states;
    for (int i = 1; i <= 51; ++i) {
        AddNode(s, KindNode, 100 + i, 200);
        states.push_back(doc());
    }
    EXPECT_EQ(UndoDepth(s), UndoSlots);
    for (int k = 49; k >= 0; --k) {
        ASSERT_TRUE(Undo(s)) << k;
        EXPECT_EQ(doc(), states[static_cast<size_t>(k)]) << k;
    }
    // The state before the first change is gone.
    EXPECT_FALSE(Undo(s));
    EXPECT_NE(doc(), original);
    EXPECT_EQ(RedoDepth(s), UndoSlots);
    expectAvailable(false, true);
    for (int k = 1; k <= 50; ++k)
        ASSERT_TRUE(Redo(s)) << k;
    EXPECT_EQ(doc(), states.back());
}

// Undo restores the document, but selection flags and Arr stay with the index. After deleting node
// 1, the selected former node 2 sits at index 1, so the restored entry at index 1 shows that flag
// and that Arr. Node 4 comes back as a new element, so its flags start cleared.
TEST_F(UndoTest, RestoreKeepsTheFlagsOfSurvivingIndices) {
    s.Nodes[2].Selected = true;
    s.Nodes[2].Arr.resize(3);
    DeleteNode(s, 1);
    // The former node 2 is node 1 now, with its flags.
    ASSERT_TRUE(s.Nodes[1].Selected);
    ASSERT_TRUE(Undo(s));
    ASSERT_EQ(NodeCount(s), 4);
    EXPECT_EQ(s.Nodes[1].Kind, KindEntry);
    EXPECT_TRUE(s.Nodes[1].Selected); // the flag of the node now at index 1
    EXPECT_EQ(s.Nodes[1].Arr.size(), 3u);
    EXPECT_FALSE(s.Nodes[2].Selected);
    EXPECT_FALSE(s.Nodes[4].Selected); // a new element starts cleared
    EXPECT_FALSE(s.Nodes[4].Hover);
}

TEST_F(UndoTest, DocumentFieldsTravel) {
    SetNodeParameters(s, 1, {40, 0.125, MobilityM3, 5, u"А"_s});
    SetCalculationSwitches(s, true, true);
    s.ActiveFloor = 2;
    AddFloor(s);
    // FloorCount is 6 after AddFloor, so the two edits before it left five floors.
    ASSERT_EQ(s.FloorCount, 6);
    s.Settings.Precision = 5; // no part of the document
    // The number of rebuilds so far, so only those made by the three undos below are counted.
    const int rebuilds = host.floorRebuilds;

    Undo(s);
    EXPECT_EQ(s.FloorCount, 5);
    EXPECT_EQ(s.ActiveFloor, 2);
    Undo(s);
    EXPECT_FALSE(s.Settings.DifferentArrivalTimes);
    EXPECT_FALSE(s.Settings.AccumulationTime);
    EXPECT_EQ(s.ActiveFloor, 1); // as it was when the switches changed
    Undo(s);
    EXPECT_EQ(s.FloorCount, 2);
    EXPECT_EQ(s.Nodes[1].People, 30);
    EXPECT_EQ(s.Nodes[1].Mobility, MobilityNone);
    EXPECT_EQ(s.Nodes[1].Number, DefaultNumber());
    EXPECT_EQ(s.Settings.Precision, 5);
    // Every undo that changed the floors rebuilt the floor selector.
    EXPECT_EQ(host.floorRebuilds, rebuilds + 3);
}

// first is the raw pointer of floor 1's picture, and watch can tell when nothing holds it any
// more.
TEST_F(UndoTest, PicturesComeBackExactly) {
    const QImage* first = s.Backgrounds[1].get();
    const TBackground second = Picture(4);
    std::weak_ptr<const QImage> watch = s.Backgrounds[1];

    SetBackground(s, 2, second); // a floor that had none
    // The scheme lets go of floor 1's picture here, but the undo history keeps a reference.
    DeleteBackground(s, 1);
    EXPECT_EQ(s.Backgrounds[1], nullptr);
    ASSERT_FALSE(watch.expired()); // the history still holds it
    AddNode(s, KindNode, 200, 200);

    Undo(s); // the node: the pictures stay as they are
    EXPECT_EQ(s.Backgrounds[1], nullptr);
    EXPECT_EQ(s.Backgrounds[2], second);
    // The undo of the delete brings back the same image object, not a copy.
    Undo(s);
    EXPECT_EQ(s.Backgrounds[1].get(), first);
    Undo(s);
    EXPECT_EQ(s.Backgrounds[2], nullptr);
    EXPECT_EQ(s.Backgrounds[1].get(), first);
    Redo(s);
    EXPECT_EQ(s.Backgrounds[2], second);

    // A new plan lets go of everything the old plan's history held.
    DeleteBackground(s, 1);
    ResetScheme(s);
    EXPECT_TRUE(watch.expired());
}

// ResetScheme empties both stacks, even with a redo pending, and the new scheme has no nodes.
TEST_F(UndoTest, NewSchemeClearsTheHistory) {
    AddNode(s, KindNode, 200, 100);
    AddNode(s, KindNode, 250, 100);
    Undo(s);
    ResetScheme(s);
    EXPECT_EQ(UndoDepth(s), 0);
    EXPECT_EQ(RedoDepth(s), 0);
    EXPECT_FALSE(Undo(s));
    EXPECT_FALSE(Redo(s));
    EXPECT_EQ(NodeCount(s), 0);
}

// AddNode creates node 5 and the pending start points at it. Undoing the addition removes node 5,
// so the start is cleared to 0.
TEST_F(UndoTest, PendingAreaStartDoesNotOutliveItsNode) {
    AddNode(s, KindNode, 200, 100);
    s.AreaStartNode = 5;
    Undo(s);
    EXPECT_EQ(s.AreaStartNode, 0);
}
