// The selection and clipboard commands of the edit layer.
#include "model/edits.h"
#include "model/selection.h"
#include "model/undo.h"
#include "tests/model/testscheme.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

// ResetScheme sets Modified, so the fixture clears it; a test can then see whether the command
// under test set it.
struct SelectionTest : ::testing::Test {
    TPipeLine s;

    SelectionTest() {
        ResetScheme(s);
        s.Modified = false;
    }
    // The number of undo steps recorded so far.
    int depth() const { return UndoDepth(s); }
};

// Deletion one element at a time, restarting the scan after every deletion,
// as the selection used to be deleted.
void DeleteOneByOne(TPipeLine& s) {
    // Each removal shifts the later indices down. Setting i to 0 makes the loop's ++i restart the
    // scan at 1. Areas go first because removing a node also drops the areas that touch it.
    for (int i = 1; i <= AreaCount(s); ++i) {
        if (s.Areas[static_cast<size_t>(i)].Selected) {
            RemoveArea(s, i);
            i = 0;
        }
    }
    for (int i = 1; i <= NodeCount(s); ++i) {
        if (s.Nodes[static_cast<size_t>(i)].Selected) {
            RemoveNode(s, i);
            i = 0;
        }
    }
}

} // namespace

// Copying a selected area brings its two ends into the clipboard and selects them in the scheme;
// node c, not an end, stays unselected. Slot 0 is counted in the clipboard vectors, so they hold
// one area and two nodes. CopySource keeps each clip node's index in the scheme.
TEST_F(SelectionTest, CopiedAreaBringsItsEndsAndThePasteJoinsTheCopies) {
    const int a = PlaceNode(s, KindEntry, 10, 10);
    const int b = PlaceNode(s, KindNode, 50, 10);
    const int c = PlaceNode(s, KindExit, 90, 10);
    JoinNodes(s, a, b, 12.5);
    JoinNodes(s, b, c);
    s.Areas[1].Selected = true;
    s.Areas[1].PathType = PathDoorway;

    CopySelection(s, 0, 0);
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(s.Modified);
    ASSERT_EQ(s.ClipAreas.size(), 2u);
    ASSERT_EQ(s.ClipNodes.size(), 3u);
    EXPECT_EQ(s.ClipNodes[1].CopySource, a);
    EXPECT_EQ(s.ClipNodes[2].CopySource, b);
    EXPECT_TRUE(s.Nodes[a].Selected);
    EXPECT_FALSE(s.Nodes[c].Selected);

    ClearSelection(s);
    EXPECT_FALSE(HasSelection(s));
    // Pasting at (0, 100) against the copy point (0, 0) shifts everything by (0, 100). Node a at
    // (10, 10) arrives as node 4 at (10, 110), and the pasted area joins the copies 4 and 5 with
    // the length and path type of the original. The paste returns true, records a second step and
    // empties the clipboard.
    EXPECT_TRUE(PasteClipboard(s, 0, 100));
    EXPECT_EQ(depth(), 2);
    ASSERT_EQ(NodeCount(s), 5);
    ASSERT_EQ(AreaCount(s), 3);
    const TArea& pasted = s.Areas[3];
    EXPECT_EQ(pasted.Node1, 4);
    EXPECT_EQ(pasted.Node2, 5);
    EXPECT_EQ(pasted.Length, 12.5);
    EXPECT_EQ(pasted.PathType, PathDoorway);
    EXPECT_TRUE(pasted.Selected);
    EXPECT_EQ(QPoint(s.Nodes[4].X, s.Nodes[4].Y), QPoint(10, 110));
    EXPECT_EQ(s.Nodes[5].Kind, KindNode);
    EXPECT_FALSE(ClipboardHasContent(s));
}

// The offset is the paste point minus the copy point: (300, 120) - (100, 100) = (200, 20), so (90,
// 80) lands at (290, 100). The copy goes to the active floor, floor 2, and its number returns to
// the default. People, mobility and projected area carry over. The copy is selected but not
// hovered.
TEST_F(SelectionTest, PasteMapsTheCopyPointOntoTheMouse) {
    s.FloorCount = 2;
    const int n = PlaceNode(s, KindEntry, 90, 80);
    TNode& source = s.Nodes[n];
    source.People = 30;
    source.Mobility = 2;
    source.ProjArea = 0.125;
    source.Number = u"В1"_s;
    source.Selected = true;
    CopySelection(s, 100, 100);

    s.ActiveFloor = 2;
    PasteClipboard(s, 300, 120);
    ASSERT_EQ(NodeCount(s), 2);
    const TNode& p = s.Nodes[2];
    EXPECT_EQ(QPoint(p.X, p.Y), QPoint(290, 100));
    EXPECT_EQ(QPoint(p.SavedX, p.SavedY), QPoint(290, 100));
    EXPECT_EQ(p.Floor, 2);
    EXPECT_EQ(p.Number, DefaultNumber());
    EXPECT_EQ(p.Kind, KindEntry);
    EXPECT_EQ(p.People, 30);
    EXPECT_EQ(p.Mobility, 2);
    EXPECT_EQ(p.ProjArea, 0.125);
    EXPECT_TRUE(p.Selected);
    EXPECT_FALSE(p.Hover);
    EXPECT_TRUE(s.Nodes[1].Selected); // the old selection stays
}

// Copying with nothing selected still records a step, marks the scheme and makes
// ClipboardHasContent report true.
TEST_F(SelectionTest, CopyOfNothingIsStillAStep) {
    PlaceNode(s, KindNode, 10, 10);
    EXPECT_FALSE(ClipboardHasContent(s));
    CopySelection(s, 0, 0);
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(s.Modified);
    EXPECT_TRUE(ClipboardHasContent(s));

    // Pasting it adds nothing, so it is no step; the clipboard empties.
    EXPECT_FALSE(PasteClipboard(s, 0, 0));
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(NodeCount(s), 1);
    EXPECT_EQ(AreaCount(s), 0);
    EXPECT_FALSE(ClipboardHasContent(s));
}

// Hover counts as selection when copying. The hovered area 1-2 brings nodes 1 and 2, and the
// hovered node 3 comes alone, giving one area and three nodes besides slot 0.
TEST_F(SelectionTest, HoveredElementsAreCopiedToo) {
    const int a = PlaceNode(s, KindNode, 10, 10);
    const int b = PlaceNode(s, KindNode, 50, 10);
    PlaceNode(s, KindNode, 90, 10);
    JoinNodes(s, a, b);
    s.Areas[1].Hover = true;
    s.Nodes[3].Hover = true;
    CopySelection(s, 0, 0);
    EXPECT_EQ(s.ClipAreas.size(), 2u);
    EXPECT_EQ(s.ClipNodes.size(), 4u);
}

// Six nodes in a row, with areas 1-2 up to 5-6 as areas 1..5, 1-6 as area 6 and 4-6 as area 7.
// Deleting nodes 2, 3 and 5 and area 7 keeps the old nodes 1, 4 and 6 as 1, 2 and 3. Only area 1-6
// survives, renumbered as 1-3.
TEST_F(SelectionTest, DeletionRenumbersTheRest) {
    for (int i = 1; i <= 6; ++i)
        PlaceNode(s, KindNode, 10 * i, 10);
    for (int i = 1; i < 6; ++i)
        JoinNodes(s, i, i + 1);
    JoinNodes(s, 1, 6);
    JoinNodes(s, 4, 6);
    s.Nodes[4].Number = u"Н4"_s;
    s.Nodes[2].Selected = s.Nodes[3].Selected = s.Nodes[5].Selected = true;
    s.Areas[7].Selected = true; // 4-6
    s.AreaStartNode = 6;

    // DeleteSelection returns true when it removed something, and the whole deletion is one undo
    // step.
    EXPECT_TRUE(DeleteSelection(s));
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(s.Modified);
    ASSERT_EQ(NodeCount(s), 3);
    EXPECT_EQ(s.Nodes[3].X, 60);
    EXPECT_EQ(NodeLabel(s, 2), u"Н4"_s);
    EXPECT_EQ(NodeLabel(s, 3), u"3"_s);
    ASSERT_EQ(AreaCount(s), 1);
    EXPECT_EQ(AreaLabel(s, s.Areas[1]), u"1-3"_s);
    EXPECT_EQ(s.AreaStartNode, 3); // a pending start follows its node

    s.Nodes[3].Selected = true;
    DeleteSelection(s);
    EXPECT_EQ(s.AreaStartNode, 0); // ... or goes with it
}

// Both schemes of a round are built from the same seed, and each area's length is its loop
// counter, so lengths identify areas. RemoveSelection must leave the same nodes, areas, ends and
// lengths as deleting one element at a time.
TEST_F(SelectionTest, DeletionMatchesDeletingOneByOne) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        TPipeLine a, b;
        for (TPipeLine* t : {&a, &b}) {
            ResetScheme(*t);
            std::mt19937 same(round);
            for (int i = 1; i <= 30; ++i)
                PlaceNode(*t, KindNode, i, i);
            for (int i = 0; i < 45; ++i) {
                const int n1 = 1 + int(same() % 30), n2 = 1 + int(same() % 30);
                if (n1 != n2) JoinNodes(*t, n1, n2, i);
            }
        }
        // The same picks go to both schemes: each node with one chance in four and each area with
        // one in five.
        for (int i = 1; i <= 30; ++i) {
            const bool pick = random() % 4 == 0;
            a.Nodes[i].Selected = b.Nodes[i].Selected = pick;
        }
        for (int i = 1; i <= AreaCount(a); ++i) {
            const bool pick = random() % 5 == 0;
            a.Areas[i].Selected = b.Areas[i].Selected = pick;
        }
        RemoveSelection(a);
        DeleteOneByOne(b);
        ASSERT_EQ(NodeCount(a), NodeCount(b)) << round;
        ASSERT_EQ(AreaCount(a), AreaCount(b)) << round;
        for (int i = 1; i <= NodeCount(a); ++i)
            EXPECT_EQ(a.Nodes[i].X, b.Nodes[i].X) << round;
        for (int i = 1; i <= AreaCount(a); ++i) {
            EXPECT_EQ(a.Areas[i].Node1, b.Areas[i].Node1) << round;
            EXPECT_EQ(a.Areas[i].Node2, b.Areas[i].Node2) << round;
            EXPECT_EQ(a.Areas[i].Length, b.Areas[i].Length) << round;
        }
    }
}

TEST_F(SelectionTest, DragFollowsTheMouse) {
    const int a = PlaceNode(s, KindNode, 12, 12);
    const int b = PlaceNode(s, KindNode, 52, 12);
    const int c = PlaceNode(s, KindNode, 92, 12);
    JoinNodes(s, a, b);
    // The move is measured from the anchor, so the mouse at (62, 53) gives a shift of (12, 3).
    s.AnchorX = 50;
    s.AnchorY = 50;
    // The mouse at (62, 53): 12 to the right, 3 down.

    // Only a selected area: both its ends move, on the grid.
    s.Areas[1].Selected = true;
    // SelectionMoves reports whether a move to this point would change the scheme.
    EXPECT_TRUE(SelectionMoves(s, 62, 53));
    // With snapping on, the unsnapped ends (24, 15) and (64, 15) come out as (22, 17) and (62,
    // 17). Node c, not an end of the area, stays.
    MoveSelection(s, 62, 53);
    EXPECT_EQ(QPoint(s.Nodes[a].X, s.Nodes[a].Y), QPoint(22, 17));
    EXPECT_EQ(QPoint(s.Nodes[b].X, s.Nodes[b].Y), QPoint(62, 17));
    EXPECT_EQ(s.Nodes[c].X, 92);

    // With a node selected the areas no longer count.
    s.Nodes[c].Selected = true;
    // Snapping is switched off here, so the shift applies exactly.
    s.SnapToGrid = false;
    s.Nodes[a].X = 12;
    MoveSelection(s, 62, 53);
    EXPECT_EQ(s.Nodes[a].X, 12);
    // Only node c moves: its saved point (92, 12) plus (12, 3) gives (104, 15). The saved point is
    // left alone, so repeated moves in one drag all start from the same base.
    EXPECT_EQ(QPoint(s.Nodes[c].X, s.Nodes[c].Y), QPoint(104, 15));
    EXPECT_EQ(QPoint(s.Nodes[c].SavedX, s.Nodes[c].SavedY), QPoint(92, 12));
}

// SelectActiveFloor selects every node and area whose own floor is the active one and clears the
// flags on other floors. Area 2 was joined while floor 2 was active, so it belongs to floor 2 even
// though node b is on floor 1.
TEST_F(SelectionTest, SelectAllTakesTheActiveFloorByEachElementsOwnFloor) {
    s.FloorCount = 2;
    const int a = PlaceNode(s, KindEntry, 100, 100);
    const int b = PlaceNode(s, KindNode, 300, 100);
    const int c = PlaceNode(s, KindExit, 300, 300, 2);
    JoinNodes(s, a, b);
    s.ActiveFloor = 2;
    JoinNodes(s, b, c);
    s.ActiveFloor = 1;
    s.Nodes[c].Selected = true;
    SelectActiveFloor(s);
    EXPECT_TRUE(s.Nodes[a].Selected);
    EXPECT_TRUE(s.Nodes[b].Selected);
    EXPECT_FALSE(s.Nodes[c].Selected);
    EXPECT_TRUE(s.Areas[1].Selected);
    // Drawn on floor 2, so not part of floor 1's selection.
    EXPECT_FALSE(s.Areas[2].Selected);
}

// Only points strictly inside count, so node "edge", exactly on x = 200, is left out. Flags on
// other floors are kept, while this floor's outside node is cleared. An area is taken when both
// ends are inside, wherever the upper end's floor is.
TEST_F(SelectionTest, RectangleSelectsStrictlyInsideWhicheverWayItIsDrawn) {
    s.FloorCount = 2;
    const int a = PlaceNode(s, KindEntry, 100, 100);
    const int b = PlaceNode(s, KindNode, 150, 120);
    const int edge = PlaceNode(s, KindNode, 200, 110); // on the right edge
    const int upper = PlaceNode(s, KindExit, 120, 110, 2);
    const int out = PlaceNode(s, KindNode, 400, 400);
    const int ab = JoinNodes(s, a, b);
    const int bEdge = JoinNodes(s, b, edge);
    const int bUpper = JoinNodes(s, b, upper); // stairs, its upper end inside too
    s.Nodes[upper].Selected = true;            // another floor keeps its flag
    s.Nodes[out].Selected = true;              // this floor, outside: dropped

    // Left to right and top to bottom, then the other way round.
    for (const auto& [x1, y1, x2, y2] : {std::array{90, 90, 200, 130}, {200, 130, 90, 90}}) {
        SelectInRect(s, x1, y1, x2, y2);
        EXPECT_TRUE(s.Nodes[a].Selected);
        EXPECT_TRUE(s.Nodes[b].Selected);
        EXPECT_FALSE(s.Nodes[edge].Selected);
        EXPECT_TRUE(s.Nodes[upper].Selected);
        EXPECT_FALSE(s.Nodes[out].Selected);
        EXPECT_TRUE(s.Areas[ab].Selected);
        EXPECT_FALSE(s.Areas[bEdge].Selected);
        EXPECT_TRUE(s.Areas[bUpper].Selected);
    }
    // A rectangle of no width selects nothing.
    SelectInRect(s, 100, 90, 100, 130);
    EXPECT_FALSE(s.Nodes[a].Selected);
    EXPECT_FALSE(s.Areas[ab].Selected);
}

// SetHover takes a node index and an area index, with 0 for none. It leaves at most that element
// hovered, clears the rest and returns whether any flag changed.
TEST_F(SelectionTest, HoverMarksOneElementAndSaysWhetherAnythingChanged) {
    const int a = PlaceNode(s, KindNode, 10, 10);
    const int b = PlaceNode(s, KindNode, 50, 10);
    const int ab = JoinNodes(s, a, b);
    s.Nodes[a].Hover = true; // as just added

    EXPECT_TRUE(SetHover(s, b, 0));
    EXPECT_FALSE(s.Nodes[a].Hover);
    EXPECT_TRUE(s.Nodes[b].Hover);
    EXPECT_FALSE(SetHover(s, b, 0));
    EXPECT_TRUE(SetHover(s, 0, ab));
    EXPECT_FALSE(s.Nodes[b].Hover);
    EXPECT_TRUE(s.Areas[ab].Hover);
    EXPECT_TRUE(SetHover(s, 0, 0));
    EXPECT_FALSE(SetHover(s, 0, 0));
    EXPECT_FALSE(s.Areas[ab].Hover);
}
