// The edit layer: what each command changes, that it is one step that marks
// the scheme, and that a command changing nothing records nothing.
#include "model/edits.h"
#include "model/schemehost.h"
#include "model/selection.h"
#include "model/undo.h"
#include "tests/model/testscheme.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Records each host notification as a string, in the order it arrives, so a test can compare the
// whole sequence. modifiedChanged(true) becomes "modified" and false becomes "saved".
// undoAvailabilityChanged becomes "undo u r" with each flag written as 0 or 1.
struct RecordingHost : SchemeHost {
    QStringList calls;
    void documentReplaced() override { calls << u"replaced"_s; }
    void changed() override { calls << u"changed"_s; }
    void modifiedChanged(bool m) override { calls << (m ? u"modified"_s : u"saved"_s); }
    void undoAvailabilityChanged(bool u, bool r) override {
        calls << u"undo %1 %2"_s.arg(int(u)).arg(int(r));
    }
    void floorsChanged() override { calls << u"floors"_s; }
};

struct EditsTest : ::testing::Test {
    TPipeLine s;
    RecordingHost host;

    // A fresh scheme with snapping off so that positions stay exact. Modified is cleared so that
    // the first edit's "modified" report can be checked. The recording host is attached before any
    // edit runs.
    EditsTest() {
        ResetScheme(s);
        s.SnapToGrid = false;
        s.Modified = false;
        s.Host = &host;
    }
};

} // namespace

// The expected points all lie 2 past a multiple of 5. They are not always the nearest such point:
// -7 goes to -3, not to -8, and 5 goes to 7.
TEST_F(EditsTest, AddNodeSnapsToGrid) {
    struct Case {
        int mx, my, x, y;
    } cases[] = {{13, 27, 12, 27}, {-7, 4, -3, 2}, {0, 0, 2, 2}, {4, 5, 2, 7}};
    s.SnapToGrid = true;
    for (const Case& c : cases) {
        const int n = AddNode(s, KindNode, c.mx, c.my);
        // Nodes are numbered from 1 and appended, so the returned index equals the new count.
        EXPECT_EQ(n, NodeCount(s));
        const TNode& node = s.Nodes[static_cast<size_t>(n)];
        EXPECT_EQ(QPoint(node.X, node.Y), QPoint(c.x, c.y)) << c.mx << "," << c.my;
        // The saved position is set to the same snapped point as the current one.
        EXPECT_EQ(QPoint(node.SavedX, node.SavedY), QPoint(c.x, c.y));
    }
    // With snapping off, the pointer position is kept exactly.
    s.SnapToGrid = false;
    const int n = AddNode(s, KindEntry, 13, 27);
    EXPECT_EQ(QPoint(s.Nodes[n].X, s.Nodes[n].Y), QPoint(13, 27));
}

TEST_F(EditsTest, AStepMarksRecordsThenTellsWhatChanged) {
    s.ActiveFloor = 3;
    s.FloorCount = 3;
    // The new entry takes the active floor (3), a ProjArea of 0.1, the default number and Hover
    // set. The one call leaves one undo step.
    AddNode(s, KindEntry, 10, 10);
    const TNode& n = s.Nodes[1];
    EXPECT_EQ(n.Kind, KindEntry);
    EXPECT_EQ(n.Floor, 3);
    EXPECT_EQ(n.ProjArea, 0.1);
    EXPECT_EQ(n.Number, DefaultNumber());
    EXPECT_TRUE(n.Hover);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(UndoDepth(s), 1);
    // The order of a forward step is: modified, then undo availability (undo yes, redo no), then
    // changed.
    EXPECT_EQ(host.calls, (QStringList{u"modified"_s, u"undo 1 0"_s, u"changed"_s}));

    host.calls.clear();
    // "modified" is reported again although Modified was already set, and "floors" comes before
    // "changed".
    AddFloor(s);
    EXPECT_EQ(host.calls, (QStringList{u"modified"_s, u"undo 1 0"_s, u"floors"_s, u"changed"_s}));
    host.calls.clear();
    // Undo reports undo availability first (both undo and redo now available), then modified,
    // floors and changed.
    Undo(s);
    EXPECT_EQ(host.calls, (QStringList{u"undo 1 1"_s, u"modified"_s, u"floors"_s, u"changed"_s}));
}

TEST_F(EditsTest, CommandsThatChangeNothingRecordNothing) {
    using Edit = std::function<bool(TPipeLine&)>;
    struct Case {
        const char* name;
        Edit edit;
    } cases[] = {
        {"delete without selection", [](TPipeLine& t) { return DeleteSelection(t); }},
        {"paste of an empty clipboard", [](TPipeLine& t) { return PasteClipboard(t, 5, 5); }},
        {"delete where nothing is", [](TPipeLine& t) { return DeleteAt(t, 900, 900); }},
        {"node window unchanged",
         [](TPipeLine& t) { return SetNodeParameters(t, 1, NodeParameters(t.Nodes[1])); }},
        {"exit keeps its people",
         [](TPipeLine& t) {
             // For an exit, People and Mobility are ignored (see NodeWindow), so this counts as no
             // change.
             TNodeParameters p = NodeParameters(t.Nodes[3]);
             p.People = 50;
             p.Mobility = MobilityM2;
             return SetNodeParameters(t, 3, p);
         }},
        {"area window unchanged",
         [](TPipeLine& t) { return SetAreaParameters(t, 1, AreaParameters(t.Areas[1])); }},
        {"same lengths",
         [](TPipeLine& t) {
             // Area 1 already has length 4. Area 7 does not exist and is left out, so nothing
             // changes.
             const TAreaLength lengths[] = {{1, 4}, {7, 3}};
             return SetAreaLengths(t, lengths);
         }},
        {"numbers already default", [](TPipeLine& t) { return ResetAllNumbers(t); }},
        {"same switches", [](TPipeLine& t) { return SetCalculationSwitches(t, false, false); }},
        {"the only floor", [](TPipeLine& t) { return DeleteFloor(t); }},
        {"a floor that does not exist",
         [](TPipeLine& t) { return SetBackground(t, 2, std::make_shared<const QImage>()); }},
        {"no picture to delete", [](TPipeLine& t) { return DeleteBackground(t, 1); }},
        {"no pending area start", [](TPipeLine& t) { return CompleteArea(t, 300, 300) != 0; }},
        {"area end on a node",
         [](TPipeLine& t) {
             // With a pending start at node 1, a click at (91, 11) falls on node 3 at (90, 10).
             // CompleteArea creates nothing there and returns 0.
             t.AreaStartNode = 1;
             return CompleteArea(t, 91, 11) != 0;
         }},
        {"area end on an area of the start",
         [](TPipeLine& t) {
             // (30, 11) lies on area 1-2, which touches the start node, so no split happens.
             t.AreaStartNode = 1;
             return CompleteArea(t, 30, 11) != 0;
         }},
        {"drag without a press", [](TPipeLine& t) { return DragTo(t, 40, 40); }},
        {"nothing to undo", [](TPipeLine& t) { return Undo(t); }},
        {"nothing to redo", [](TPipeLine& t) { return Redo(t); }},
    };
    // Each case gets its own scheme: entry, node and exit along y = 10 and area 1-2 of length 4.
    // Modified is cleared after the setup. PlaceNode and JoinNodes leave the undo depth at 0.
    for (const Case& c : cases) {
        TPipeLine t;
        ResetScheme(t);
        PlaceNode(t, KindEntry, 10, 10);
        PlaceNode(t, KindNode, 50, 10);
        PlaceNode(t, KindExit, 90, 10);
        JoinNodes(t, 1, 2, 4);
        t.Modified = false;
        // The snapshot compares the whole document, so a command that returns false but still
        // touches data fails here.
        const TSnapshot before = CaptureSnapshot(t);
        EXPECT_FALSE(c.edit(t)) << c.name;
        EXPECT_FALSE(t.Modified) << c.name;
        EXPECT_EQ(UndoDepth(t), 0) << c.name;
        EXPECT_TRUE(CaptureSnapshot(t) == before) << c.name;
    }

    // At 255 floors no floor is added.
    s.FloorCount = MaxFloors;
    EXPECT_FALSE(AddFloor(s));
    EXPECT_EQ(s.FloorCount, MaxFloors);
    EXPECT_EQ(UndoDepth(s), 0);
}

TEST_F(EditsTest, DrawingAreasFromEmptyCanvasAndAcrossAreas) {
    // A click on empty canvas in area mode starts at a new plain node ...
    s.SnapToGrid = true;
    // The start node is snapped from (101, 99); that is one undo step.
    s.AreaStartNode = AddNode(s, KindNode, 101, 99);
    // ... and the next click on empty canvas ends there: one step.
    const int second = CompleteArea(s, 201, 99);
    ASSERT_EQ(second, 2);
    EXPECT_EQ(QPoint(s.Nodes[2].X, s.Nodes[2].Y), QPoint(202, 97));
    EXPECT_EQ(s.Nodes[2].Kind, KindNode);
    ASSERT_EQ(AreaCount(s), 1);
    EXPECT_EQ(AreaLabel(s, s.Areas[1]), u"1-2"_s);
    // A new area has length 0 and the horizontal path type. The pending start is cleared
    // afterwards.
    EXPECT_EQ(s.Areas[1].Length, 0);
    EXPECT_EQ(s.Areas[1].PathType, PathHorizontal);
    EXPECT_EQ(s.AreaStartNode, 0);
    EXPECT_EQ(UndoDepth(s), 2);

    // A click on an area that does not touch the start splits it at the
    // pointer, not snapped, and joins the start to the new node.
    const int start = AddNode(s, KindEntry, 152, 302);
    s.AreaStartNode = start;
    s.Areas[1].Length = 10;
    s.Areas[1].Width = 2;
    const int depth = UndoDepth(s);
    // The click on area 1-2 away from its ends makes node 4 at the exact pointer position. Area 1
    // becomes 1-4 and keeps its length. A new 4-2 gets length 0. A new 3-4 joins the start.
    const int split = CompleteArea(s, 151, 98);
    ASSERT_EQ(split, 4);
    EXPECT_EQ(QPoint(s.Nodes[4].X, s.Nodes[4].Y), QPoint(151, 98));
    ASSERT_EQ(AreaCount(s), 3);
    EXPECT_EQ(AreaLabel(s, s.Areas[1]), u"1-4"_s); // keeps its length and width
    EXPECT_EQ(s.Areas[1].Length, 10);
    EXPECT_EQ(AreaLabel(s, s.Areas[2]), u"4-2"_s);
    EXPECT_EQ(s.Areas[2].Length, 0);
    EXPECT_EQ(AreaLabel(s, s.Areas[3]), u"3-4"_s);
    EXPECT_EQ(UndoDepth(s), depth + 1);

    // One undo takes the whole click back.
    ASSERT_TRUE(Undo(s));
    EXPECT_EQ(NodeCount(s), 3);
    EXPECT_EQ(AreaCount(s), 1);
    EXPECT_EQ(AreaLabel(s, s.Areas[1]), u"1-2"_s);
}

TEST_F(EditsTest, InsertingANodeSplitsTheArea) {
    PlaceNode(s, KindEntry, 10, 10);
    PlaceNode(s, KindExit, 110, 10);
    JoinNodes(s, 1, 2, 12);
    s.Areas[1].PathType = PathDoorway;
    s.SnapToGrid = true;
    // Even with snapping on, the split node keeps (61, 11). The first half keeps the path type and
    // the length of 12.
    EXPECT_EQ(SplitArea(s, 1, 61, 11), 3);
    EXPECT_EQ(QPoint(s.Nodes[3].X, s.Nodes[3].Y), QPoint(61, 11));
    EXPECT_EQ(AreaLabel(s, s.Areas[1]), u"1-3"_s);
    EXPECT_EQ(s.Areas[1].PathType, PathDoorway);
    EXPECT_EQ(s.Areas[1].Length, 12);
    EXPECT_EQ(AreaLabel(s, s.Areas[2]), u"3-2"_s);
    EXPECT_EQ(UndoDepth(s), 1);
}

TEST_F(EditsTest, DeletingWhatIsUnderThePointer) {
    s.FloorCount = 2;
    const int a = PlaceNode(s, KindEntry, 100, 100);
    const int b = PlaceNode(s, KindNode, 300, 100);
    const int c = PlaceNode(s, KindExit, 300, 300, 2);
    JoinNodes(s, a, b);
    JoinNodes(s, b, c);

    // An unselected node goes with its areas, as one step.
    EXPECT_TRUE(DeleteAt(s, 301, 99));
    EXPECT_EQ(NodeCount(s), 2);
    EXPECT_EQ(AreaCount(s), 0);
    EXPECT_TRUE(s.Modified);
    EXPECT_EQ(UndoDepth(s), 1);
    Undo(s);
    EXPECT_EQ(NodeCount(s), 3);
    EXPECT_EQ(AreaCount(s), 2);

    // An unselected area goes alone.
    EXPECT_TRUE(DeleteAt(s, 200, 100));
    EXPECT_EQ(NodeCount(s), 3);
    EXPECT_EQ(AreaCount(s), 1);

    // With the pointer elsewhere the selection goes.
    s.Nodes[1].Selected = true;
    // The pointer is over nothing, so the selected node 1 is deleted instead.
    EXPECT_TRUE(DeleteAt(s, 1000, 1000));
    EXPECT_EQ(NodeCount(s), 2);

    // The node and the area of the single-delete mode.
    DeleteArea(s, 1);
    EXPECT_EQ(AreaCount(s), 0);
    DeleteNode(s, 1);
    EXPECT_EQ(NodeCount(s), 1);
}

TEST_F(EditsTest, CopyCutAndPaste) {
    const int a = PlaceNode(s, KindEntry, 10, 10);
    const int b = PlaceNode(s, KindNode, 50, 10);
    JoinNodes(s, a, b);
    s.Nodes[a].Selected = true;
    CopySelection(s, 0, 0);
    EXPECT_TRUE(ClipboardHasContent(s));
    // The clipboard keeps slot 0 unused, as the scheme's node list does.
    EXPECT_EQ(s.ClipNodes.size(), 2u); // element 0 and the copied node

    // Cut: copy and delete together, one step.
    ClearSelection(s);
    s.Nodes[b].Selected = true;
    // Cutting node b also removes area a-b.
    CutSelection(s, 50, 10);
    EXPECT_EQ(NodeCount(s), 1);
    EXPECT_EQ(AreaCount(s), 0);
    EXPECT_EQ(UndoDepth(s), 2);
    // The pasted node lands at the paste point (150, 110).
    EXPECT_TRUE(PasteClipboard(s, 150, 110));
    ASSERT_EQ(NodeCount(s), 2);
    EXPECT_EQ(QPoint(s.Nodes[2].X, s.Nodes[2].Y), QPoint(150, 110));
    // Two undos take back the paste and the cut, which brings b and area a-b back.
    Undo(s);
    Undo(s);
    EXPECT_EQ(NodeCount(s), 2);
    EXPECT_EQ(AreaCount(s), 1);
}

TEST_F(EditsTest, NodeWindow) {
    const int entry = PlaceNode(s, KindEntry, 10, 10);
    const int exit = PlaceNode(s, KindExit, 90, 10);
    s.Nodes[exit].People = 0;

    // The fields are given as people, projected area, mobility, floor and number; an entry takes
    // all of them.
    EXPECT_TRUE(SetNodeParameters(s, entry, {40, 0.35, MobilityM4, 1, u"В1"_s}));
    const TNode& e = s.Nodes[entry];
    EXPECT_EQ(e.People, 40);
    EXPECT_EQ(e.ProjArea, 0.35);
    EXPECT_EQ(e.Mobility, MobilityM4);
    EXPECT_EQ(e.Number, u"В1"_s);
    EXPECT_EQ(UndoDepth(s), 1);

    // An exit takes only its floor and number; a higher floor raises the
    // floor count, and the active floor stays.
    host.calls.clear();
    // An exit keeps People 0, ProjArea 0.1 and no mobility. Floor 3 raises FloorCount from 1 to 3
    // and reports "floors", but the active floor stays 1.
    EXPECT_TRUE(SetNodeParameters(s, exit, {25, 0.2, MobilityM2, 3, DefaultNumber()}));
    const TNode& x = s.Nodes[exit];
    EXPECT_EQ(x.People, 0);
    EXPECT_EQ(x.ProjArea, 0.1);
    EXPECT_EQ(x.Mobility, MobilityNone);
    EXPECT_EQ(x.Floor, 3);
    EXPECT_EQ(s.FloorCount, 3);
    EXPECT_EQ(s.ActiveFloor, 1);
    EXPECT_TRUE(host.calls.contains(u"floors"_s));
    EXPECT_EQ(UndoDepth(s), 2);
}

TEST_F(EditsTest, AreaWindowAndLengths) {
    for (int i = 1; i <= 7; ++i)
        PlaceNode(s, KindNode, 10 * i, 10);
    JoinNodes(s, 3, 7, 1);
    JoinNodes(s, 1, 2, 1);

    // With Reverse set, area 3-7 is stored reversed as 7-3. AreaParameters afterwards reports
    // Reverse as false, so the flag acts once and is not kept.
    EXPECT_TRUE(SetAreaParameters(s, 1, {2.5, 1.2, PathRampDown, true}));
    EXPECT_EQ(AreaLabel(s, s.Areas[1]), u"7-3"_s);
    EXPECT_EQ(s.Areas[1].Length, 2.5);
    EXPECT_EQ(s.Areas[1].Width, 1.2);
    EXPECT_EQ(s.Areas[1].PathType, PathRampDown);
    EXPECT_FALSE(AreaParameters(s.Areas[1]).Reverse);

    // Lengths by scale: one step for the list; indices that do not exist are
    // left out.
    const TAreaLength lengths[] = {{1, 3.5}, {2, 3.333}, {9, 1}};
    // Index 9 is skipped; the whole list makes a single step.
    EXPECT_TRUE(SetAreaLengths(s, lengths));
    EXPECT_EQ(s.Areas[1].Length, 3.5);
    EXPECT_EQ(s.Areas[2].Length, 3.333);
    EXPECT_EQ(UndoDepth(s), 2);

    s.Nodes[4].Number = u"Н4"_s;
    // The custom "Н4" number goes back to the default as one step.
    EXPECT_TRUE(ResetAllNumbers(s));
    EXPECT_EQ(s.Nodes[4].Number, DefaultNumber());
    EXPECT_EQ(UndoDepth(s), 3);
}

TEST_F(EditsTest, DeletingAFloorMovesTheFloorsAboveDown) {
    s.FloorCount = 4;
    std::array<TBackground, 5> pictures;
    for (int f = 1; f <= 4; ++f) {
        pictures[static_cast<size_t>(f)] =
            std::make_shared<const QImage>(f, f, QImage::Format_RGB32);
        s.Backgrounds[static_cast<size_t>(f)] = pictures[static_cast<size_t>(f)];
    }
    const int n1 = PlaceNode(s, KindEntry, 10, 10, 1);
    const int n2 = PlaceNode(s, KindNode, 20, 10, 2);
    const int n3 = PlaceNode(s, KindNode, 30, 10, 3);
    const int n4 = PlaceNode(s, KindExit, 40, 10, 4);
    // This area reaches a node on floor 2 and is removed along with it.
    JoinNodes(s, n1, n2); // from floor 1 to a node of the deleted floor
    s.ActiveFloor = 3;
    // An area takes the active floor when it is drawn, so this one lies on floor 3 and moves down
    // to 2.
    JoinNodes(s, n3, n4); // drawn on floor 3
    s.ActiveFloor = 2;

    // Floor 2 is deleted. Node 2 is removed, nodes above it are renumbered, and floors above are
    // shifted down. Backgrounds move with their floors and slot 4 is emptied. The selection is
    // cleared and the active floor becomes 1.
    ASSERT_TRUE(DeleteFloor(s));
    EXPECT_EQ(s.FloorCount, 3);
    EXPECT_EQ(s.ActiveFloor, 1);
    ASSERT_EQ(NodeCount(s), 3);
    EXPECT_EQ(s.Nodes[1].Floor, 1);
    EXPECT_EQ(s.Nodes[2].Floor, 2); // formerly on floor 3
    EXPECT_EQ(s.Nodes[3].Floor, 3);
    ASSERT_EQ(AreaCount(s), 1);
    EXPECT_EQ(AreaLabel(s, s.Areas[1]), u"2-3"_s);
    EXPECT_EQ(s.Areas[1].Floor, 2);
    EXPECT_FALSE(HasSelection(s));
    EXPECT_EQ(s.Backgrounds[1], pictures[1]);
    EXPECT_EQ(s.Backgrounds[2], pictures[3]);
    EXPECT_EQ(s.Backgrounds[3], pictures[4]);
    EXPECT_EQ(s.Backgrounds[4], nullptr);
    EXPECT_EQ(UndoDepth(s), 1);

    // A floor added later starts without a picture, and stays unshown.
    ASSERT_TRUE(AddFloor(s));
    EXPECT_EQ(s.FloorCount, 4);
    EXPECT_EQ(s.Backgrounds[4], nullptr);
    EXPECT_EQ(s.ActiveFloor, 1);

    // The only floor left cannot go.
    s.FloorCount = 1;
    EXPECT_FALSE(DeleteFloor(s));
}
