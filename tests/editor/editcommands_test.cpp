// The commands of the "Правка" menu on the scheme itself.
#include "editor/editcommands.h"
#include "model/scheme.h"
#include "model/selection.h"
#include "model/undo.h"

#include <gtest/gtest.h>

namespace {

// Puts a node of the given kind at (x, y) on the given floor through the same mouse-position route
// the canvas uses, then returns to floor 1. The node count after adding is returned as the new
// node's index, which is how the fixture uses it.
int place(TPipeLine& s, uint8_t kind, int x, int y, uint8_t floor = 1) {
    s.ActiveFloor = floor;
    s.MouseX = x;
    s.MouseY = y;
    AddNode(s, kind);
    s.ActiveFloor = 1;
    return NodeCount(s);
}

struct EditCommandsTest : ::testing::Test {
    TPipeLine s;
    // Three nodes: a and b on floor 1 and c on floor 2. Area a-b is drawn on floor 1, and area b-c
    // is drawn while floor 2 is active. Hover is cleared on every element. Modified is cleared
    // last, so each test sees only what its own command sets.
    void SetUp() override {
        ResetScheme(s);
        s.SnapToGrid = false;
        s.FloorCount = 2;
        const int a = place(s, KindEntry, 100, 100);
        const int b = place(s, KindNode, 300, 100);
        const int c = place(s, KindExit, 300, 300, 2);
        AddArea(s, a, b, 10, 2, PathHorizontal);
        s.ActiveFloor = 2;
        AddArea(s, b, c, 5, 2, PathStairsDown);
        s.ActiveFloor = 1;
        for (TNode& n : s.Nodes)
            n.Hover = false;
        for (TArea& a2 : s.Areas)
            a2.Hover = false;
        SetModified(s, false);
    }
};

} // namespace

TEST_F(EditCommandsTest, DeletingWhatIsUnderThePointerCanBeUndone) {
    // An unselected node under the pointer goes with its areas.
    s.MouseX = 301;
    s.MouseY = 99;
    DeleteCommand(s);
    EXPECT_EQ(NodeCount(s), 2);
    EXPECT_EQ(AreaCount(s), 0);
    EXPECT_TRUE(s.Modified);
    Undo(s);
    EXPECT_EQ(NodeCount(s), 3);
    EXPECT_EQ(AreaCount(s), 2);

    // An unselected area under the pointer goes alone.
    s.MouseX = 200;
    s.MouseY = 100;
    SetModified(s, false);
    DeleteCommand(s);
    EXPECT_EQ(NodeCount(s), 3);
    EXPECT_EQ(AreaCount(s), 1);
    EXPECT_TRUE(s.Modified);
}

TEST_F(EditCommandsTest, DeleteTakesTheSelectionWhenThePointerIsElsewhere) {
    s.Nodes[1].Selected = true;
    // 1000, 1000 is far from every element, so the selected entry goes along with its area a-b,
    // and b-c stays.
    s.MouseX = s.MouseY = 1000;
    DeleteCommand(s);
    EXPECT_EQ(NodeCount(s), 2);
    EXPECT_EQ(AreaCount(s), 1);
}

TEST_F(EditCommandsTest, SelectAllTakesTheActiveFloorByEachElementsOwnFloor) {
    s.Nodes[3].Selected = false;
    SelectAllCommand(s);
    EXPECT_TRUE(s.Nodes[1].Selected);
    EXPECT_TRUE(s.Nodes[2].Selected);
    EXPECT_FALSE(s.Nodes[3].Selected);
    EXPECT_TRUE(s.Areas[1].Selected);
    // Drawn on floor 2, so not part of floor 1's selection.
    EXPECT_FALSE(s.Areas[2].Selected);
}

TEST_F(EditCommandsTest, CopyLeavesNothingSelectedAndCutRemoves) {
    s.Nodes[1].Selected = true;
    CopyCommand(s);
    EXPECT_FALSE(HasSelection(s));
    EXPECT_TRUE(ClipboardHasContent(s));
    // Copy has cleared the selection, so only node 2 is cut.
    s.Nodes[2].Selected = true;
    CutCommand(s);
    EXPECT_EQ(NodeCount(s), 2);
    EXPECT_EQ(s.ClipNodes.size(), 2u); // element 0 and the copied node
}
