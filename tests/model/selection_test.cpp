#include "model/selection.h"
#include "model/undo.h"
#include "tests/model/testscheme.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

struct SelectionTest : ::testing::Test {
    TPipeLine s;

    SelectionTest() {
        ResetScheme(s);
        s.Modified = false;
    }
    int depth() const { return s.UndoStore->UndoDepth; }
};

// Deletion one element at a time, restarting the scan after every deletion,
// as the selection used to be deleted.
void DeleteOneByOne(TPipeLine& s) {
    for (int i = 1; i <= AreaCount(s); ++i) {
        if (s.Areas[static_cast<size_t>(i)].Selected) {
            DeleteArea(s, i);
            i = 0;
        }
    }
    for (int i = 1; i <= NodeCount(s); ++i) {
        if (s.Nodes[static_cast<size_t>(i)].Selected) {
            DeleteNode(s, i);
            i = 0;
        }
    }
}

} // namespace

TEST_F(SelectionTest, CopiedAreaBringsItsEndsAndThePasteJoinsTheCopies) {
    const int a = PlaceNode(s, KindEntry, 10, 10);
    const int b = PlaceNode(s, KindNode, 50, 10);
    const int c = PlaceNode(s, KindExit, 90, 10);
    JoinNodes(s, a, b, 12.5);
    JoinNodes(s, b, c);
    s.Areas[1].Selected = true;
    s.Areas[1].PathType = PathDoorway;

    CopySelection(s);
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
    s.MouseY = 100;
    PasteClipboard(s);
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

TEST_F(SelectionTest, PasteMapsTheCopyPointOntoTheMouse) {
    s.FloorCount = 2;
    const int n = PlaceNode(s, KindEntry, 90, 80);
    TNode& source = s.Nodes[n];
    source.People = 30;
    source.Mobility = 2;
    source.ProjArea = 0.125;
    source.Number = u"В1"_s;
    source.Selected = true;
    s.MouseX = 100;
    s.MouseY = 100;
    CopySelection(s);

    s.ActiveFloor = 2;
    s.MouseX = 300;
    s.MouseY = 120;
    PasteClipboard(s);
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

TEST_F(SelectionTest, CopyOfNothingIsStillAStep) {
    PlaceNode(s, KindNode, 10, 10);
    EXPECT_FALSE(ClipboardHasContent(s));
    CopySelection(s);
    EXPECT_EQ(depth(), 1);
    EXPECT_TRUE(s.Modified);
    EXPECT_TRUE(ClipboardHasContent(s));

    PasteClipboard(s);
    EXPECT_EQ(NodeCount(s), 1);
    EXPECT_EQ(AreaCount(s), 0);
    EXPECT_FALSE(ClipboardHasContent(s));
}

TEST_F(SelectionTest, HoveredElementsAreCopiedToo) {
    const int a = PlaceNode(s, KindNode, 10, 10);
    const int b = PlaceNode(s, KindNode, 50, 10);
    PlaceNode(s, KindNode, 90, 10);
    JoinNodes(s, a, b);
    s.Areas[1].Hover = true;
    s.Nodes[3].Hover = true;
    CopySelection(s);
    EXPECT_EQ(s.ClipAreas.size(), 2u);
    EXPECT_EQ(s.ClipNodes.size(), 4u);
}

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

    DeleteSelection(s);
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
        for (int i = 1; i <= 30; ++i) {
            const bool pick = random() % 4 == 0;
            a.Nodes[i].Selected = b.Nodes[i].Selected = pick;
        }
        for (int i = 1; i <= AreaCount(a); ++i) {
            const bool pick = random() % 5 == 0;
            a.Areas[i].Selected = b.Areas[i].Selected = pick;
        }
        DeleteSelection(a);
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
    s.AnchorX = 50;
    s.AnchorY = 50;
    s.MouseX = 62; // 12 to the right, 3 down
    s.MouseY = 53;

    // Only a selected area: both its ends move, on the grid.
    s.Areas[1].Selected = true;
    MoveSelection(s);
    EXPECT_EQ(QPoint(s.Nodes[a].X, s.Nodes[a].Y), QPoint(22, 17));
    EXPECT_EQ(QPoint(s.Nodes[b].X, s.Nodes[b].Y), QPoint(62, 17));
    EXPECT_EQ(s.Nodes[c].X, 92);

    // With a node selected the areas no longer count.
    s.Nodes[c].Selected = true;
    s.SnapToGrid = false;
    s.Nodes[a].X = 12;
    MoveSelection(s);
    EXPECT_EQ(s.Nodes[a].X, 12);
    EXPECT_EQ(QPoint(s.Nodes[c].X, s.Nodes[c].Y), QPoint(104, 15));
    EXPECT_EQ(QPoint(s.Nodes[c].SavedX, s.Nodes[c].SavedY), QPoint(92, 12));
}

TEST_F(SelectionTest, ResetAllNumbersIsNoStep) {
    PlaceNode(s, KindNode, 10, 10);
    PlaceNode(s, KindNode, 20, 10);
    s.Nodes[1].Number = u"7"_s;
    s.Nodes[2].Number = u"<по умолчанию>"_s;
    ResetAllNumbers(s);
    EXPECT_EQ(s.Nodes[1].Number, DefaultNumber());
    EXPECT_EQ(s.Nodes[2].Number, DefaultNumber());
    EXPECT_EQ(depth(), 0);
    EXPECT_FALSE(s.Modified);
}
