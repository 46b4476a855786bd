/*
 * Unit tests for the scheme model: the state after a reset, the fields of an appended node,
 * removing a node with the renumbering of areas and of the pending area start, labels, hit testing
 * of nodes and areas, the join rules, mobility text, rounding and clamping. Place moves the active
 * floor for one AppendNode call and then puts it back, since AppendNode takes a node's floor from
 * ActiveFloor. RecordingHost turns each host callback into a word so a test can compare the exact
 * order of notifications.
 */
#include "model/scheme.h"
#include "model/schemehost.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Appends a node at exactly (x, y).
int Place(TPipeLine& s, uint8_t kind, int x, int y, uint8_t floor = 1) {
    // AppendNode reads the floor from ActiveFloor, so the floor is swapped in for the call and the
    // caller's active floor is restored afterwards.
    const uint8_t active = s.ActiveFloor;
    s.ActiveFloor = floor;
    const int n = AppendNode(s, kind, x, y);
    s.ActiveFloor = active;
    return n;
}

// modifiedChanged writes "modified" or "saved" depending on its flag; undoAvailabilityChanged
// drops its two flags and records only that it ran.
struct RecordingHost : SchemeHost {
    QStringList calls;
    void documentReplaced() override { calls << u"replaced"_s; }
    void changed() override { calls << u"changed"_s; }
    void modifiedChanged(bool m) override { calls << (m ? u"modified"_s : u"saved"_s); }
    void undoAvailabilityChanged(bool, bool) override { calls << u"undo"_s; }
    void floorsChanged() override { calls << u"floors"_s; }
};

} // namespace

TEST(Scheme, NewSchemeIsEmpty) {
    TPipeLine s;
    RecordingHost host;
    s.Host = &host;
    ResetScheme(s);
    EXPECT_EQ(NodeCount(s), 0);
    EXPECT_EQ(AreaCount(s), 0);
    EXPECT_EQ(NodeAtMouse(s, 0, 0), 0);
    EXPECT_EQ(AreaAtMouse(s, 0, 0), 0);
    EXPECT_EQ(s.FileName, u"Новый"_s);
    // Unlike an appended node, a reset leaves the scheme marked as modified and open.
    EXPECT_TRUE(s.Modified);
    EXPECT_TRUE(s.DocumentOpen);
    // One event: the window shows the new document as a whole.
    EXPECT_EQ(host.calls, QStringList{u"replaced"_s});
}

TEST(Scheme, AppendedNodeStartValues) {
    TPipeLine s;
    RecordingHost host;
    s.Host = &host;
    // The floor count is raised along with the active floor, so the node's floor can come from
    // floor 3.
    s.ActiveFloor = 3;
    s.FloorCount = 3;
    // Indices start at 1; slot 0 of Nodes is unused, so the first node appended to an empty scheme
    // is number 1.
    EXPECT_EQ(AppendNode(s, KindEntry, 13, -7), 1);
    const TNode& n = s.Nodes[1];
    EXPECT_EQ(n.Kind, KindEntry);
    EXPECT_EQ(n.Floor, 3);
    EXPECT_EQ(QPoint(n.X, n.Y), QPoint(13, -7));
    // The saved position starts equal to the position, so a later drag measures from the point
    // where the node was placed.
    EXPECT_EQ(QPoint(n.SavedX, n.SavedY), QPoint(13, -7));
    EXPECT_EQ(n.People, 0);
    EXPECT_EQ(n.ProjArea, 0.1);
    EXPECT_EQ(n.Number, DefaultNumber());
    // A new node starts hovered and unselected.
    EXPECT_TRUE(n.Hover);
    EXPECT_FALSE(n.Selected);
    // A plain change: no mark, no host call.
    EXPECT_FALSE(s.Modified);
    EXPECT_TRUE(host.calls.isEmpty());
}

// Nodes 1..4 with areas 1-2, 2-3 and 3-4. Removing node 2 drops both areas that touch it. Nodes 3
// and 4 shift down to 2 and 3, so area 3-4 becomes 2-3. Its label is "2-Б4" because node 2 shows
// its index while the old node 4 keeps its manual number.
TEST(Scheme, RemoveNodeRenumbersAndDropsItsAreas) {
    TPipeLine s;
    for (int i = 0; i < 4; ++i)
        Place(s, KindNode, 10 * i, 0);
    s.Nodes[4].Number = u"Б4"_s;
    AppendArea(s, 1, 2, 1, 1, 1);
    AppendArea(s, 2, 3, 1, 1, 1);
    AppendArea(s, 3, 4, 1, 1, 1);
    RemoveNode(s, 2);
    ASSERT_EQ(NodeCount(s), 3);
    ASSERT_EQ(AreaCount(s), 1);
    EXPECT_EQ(s.Areas[1].Node1, 2);
    EXPECT_EQ(s.Areas[1].Node2, 3);
    EXPECT_EQ(AreaLabel(s, s.Areas[1]), u"2-Б4"_s);
}

TEST(Scheme, RemoveNodeKeepsThePendingAreaStartOnItsNode) {
    // For each case, start is the pending area start, deleted is the removed node and after is the
    // expected start. Start 3 minus deleted 2 gives 2, because the start shifts with its node;
    // start 2 equal to deleted 2 gives 0, cleared; start 1 below the removed node gives 1,
    // unchanged.
    struct Case {
        int start, deleted, after;
    } cases[] = {{3, 2, 2}, {2, 2, 0}, {1, 2, 1}};
    for (const Case& c : cases) {
        TPipeLine s;
        for (int i = 0; i < 3; ++i)
            Place(s, KindNode, 10 * i, 0);
        s.AreaStartNode = c.start;
        RemoveNode(s, c.deleted);
        EXPECT_EQ(s.AreaStartNode, c.after) << c.start << " " << c.deleted;
    }
}

// Areas 1 and 2 both touch node 4 and sit next to each other. Removing the first must not skip the
// second when the indices shift; area 4 touches node 4 as well. Only 1-2 is left.
TEST(Scheme, RemoveNodeRemovesNeighbouringAreasInARow) {
    TPipeLine s;
    for (int i = 0; i < 4; ++i)
        Place(s, KindNode, 10 * i, 0);
    AppendArea(s, 1, 4, 1, 1, 1);
    AppendArea(s, 2, 4, 1, 1, 1);
    AppendArea(s, 1, 2, 1, 1, 1);
    AppendArea(s, 3, 4, 1, 1, 1);
    RemoveNode(s, 4);
    ASSERT_EQ(AreaCount(s), 1);
    EXPECT_EQ(s.Areas[1].Node1, 1);
    EXPECT_EQ(s.Areas[1].Node2, 2);
}

TEST(Scheme, LabelsUseManualNumbersByteForByte) {
    TPipeLine s;
    Place(s, KindEntry, 0, 0);
    Place(s, KindExit, 50, 0);
    Place(s, KindNode, 90, 0);
    s.Nodes[2].Number = u"В1"_s;
    s.Nodes[3].Number = u"<по умолчанию>"_s; // differs in case: a manual number
    // A node whose Number equals DefaultNumber() is labelled with its index; any other text is
    // shown exactly as stored.
    EXPECT_EQ(NodeLabel(s, 1), u"1"_s);
    EXPECT_EQ(NodeLabel(s, 2), u"В1"_s);
    EXPECT_EQ(NodeLabel(s, 3), u"<по умолчанию>"_s);
    AppendArea(s, 1, 2, 1, 1, 1);
    // An area label is its two node labels joined by a hyphen.
    EXPECT_EQ(AreaLabel(s, s.Areas[1]), u"1-В1"_s);
}

TEST(Scheme, NodeAtMouseHitBox) {
    TPipeLine s;
    Place(s, KindNode, 100, 100);
    // Default size 7: the box is X-5..X+6 by Y-5..Y+6.
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {{95, 95, true},   {106, 106, true},  {94, 100, false}, {107, 100, false},
                 {100, 94, false}, {100, 107, false}, {100, 100, true}};
    for (const Case& c : cases)
        EXPECT_EQ(NodeAtMouse(s, c.x, c.y), c.hit ? 1 : 0) << c.x << "," << c.y;
    // Only nodes on the active floor can be hit.
    s.ActiveFloor = 2;
    EXPECT_EQ(NodeAtMouse(s, 100, 100), 0);
}

TEST(Scheme, AreaAtMouseOnBothFloorsAndBehindNodes) {
    TPipeLine s;
    s.FloorCount = 2;
    Place(s, KindNode, 0, 0, 1);
    Place(s, KindNode, 100, 0, 2);
    AppendArea(s, 1, 2, 1, 1, 2);
    // The area joins a node on floor 1 to a node on floor 2, so it must be found from either
    // floor.
    for (uint8_t floor : {1, 2}) {
        s.ActiveFloor = floor;
        EXPECT_EQ(AreaAtMouse(s, 50, 2), 1) << int(floor);
        EXPECT_EQ(AreaAtMouse(s, 50, 5), 0); // w = 5: strictly inside only
    }
    s.ActiveFloor = 1;
    // At (1, 0) the point lies on both node 1 and the area. The node answers, and AreaAtMouse
    // gives 0 there.
    EXPECT_EQ(NodeAtMouse(s, 1, 0), 1);
    EXPECT_EQ(AreaAtMouse(s, 1, 0), 0);
}

TEST(Scheme, AreaAtMouseStepsAlongTheLineAsDrawn) {
    TPipeLine s;
    // Width 1 narrows the hit band to the drawn pixels, so one step to the side of the line
    // decides the result.
    s.Settings.AreaWidth = 1;
    Place(s, KindNode, 100, 100);
    Place(s, KindNode, 130, 200);
    AppendArea(s, 1, 2, 1, 1, 1);
    // The walk steps x only when its accumulator passes the longer side, so
    // (112, 142) is on the line and (113, 142), where a rounded line would
    // pass, is not.
    struct Case {
        int x, y, area;
    } cases[] = {{112, 142, 1}, {113, 142, 0}, {5000, 142, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(AreaAtMouse(s, c.x, c.y), c.area) << c.x << "," << c.y;
    // Coordinates far outside the work area, as a plan file may hold them.
    s.Nodes[1].X = std::numeric_limits<int32_t>::min();
    s.Nodes[2].X = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(AreaAtMouse(s, 0, 3000), 0);
}

// CanJoin looks only at kinds: entry to exit and node to node pass, while two exits or two entries
// fail. CanAddArea also rejects a pair already joined in either order, a node joined to itself,
// and an index beyond NodeCount, here 99. AreaExists ignores the order of its two nodes.
TEST(Scheme, JoinRules) {
    TPipeLine s;
    const int in1 = Place(s, KindEntry, 0, 0);
    const int in2 = Place(s, KindEntry, 20, 0);
    const int out1 = Place(s, KindExit, 40, 0);
    const int out2 = Place(s, KindExit, 60, 0);
    const int node = Place(s, KindNode, 80, 0);
    EXPECT_TRUE(CanJoin(s, in1, out1));
    EXPECT_FALSE(CanJoin(s, out1, out2));
    EXPECT_FALSE(CanJoin(s, in1, in2));
    EXPECT_TRUE(CanJoin(s, node, node));
    AppendArea(s, in1, node, 1, 1, 1);
    EXPECT_TRUE(AreaExists(s, node, in1));
    EXPECT_FALSE(AreaExists(s, node, in2));
    EXPECT_TRUE(CanAddArea(s, in2, node));
    EXPECT_FALSE(CanAddArea(s, node, in1)); // joined already, either way round
    EXPECT_FALSE(CanAddArea(s, node, node));
    EXPECT_FALSE(CanAddArea(s, in1, in2));
    EXPECT_FALSE(CanAddArea(s, node, 99));
}

TEST(Scheme, MobilityTextAndRounding) {
    TNode n;
    const QString texts[] = {u"Без огранич."_s, u"М2"_s, u"М3"_s, u"М4"_s, u"Без огранич."_s};
    // Values 1 to 3 show as М2 to М4, one more than the value; 0 and 4 both give the unlimited
    // text.
    for (int m = 0; m <= 4; ++m) {
        n.Mobility = static_cast<uint8_t>(m);
        EXPECT_EQ(MobilityText(n), texts[m]);
    }
    // RoundTo3 keeps three decimals. 1.23449 drops its tail to 1.234. The exact tie 0.1875 goes to
    // the even 0.188, and -0.0126 rounds away from zero to -0.013.
    EXPECT_EQ(RoundTo3(1.23449), 1.234);
    EXPECT_EQ(RoundTo3(0.0625), 0.062); // 62.5 is exact: ties go to even
    EXPECT_EQ(RoundTo3(0.1875), 0.188);
    EXPECT_EQ(RoundTo3(-0.0126), -0.013);
}

// Against a 200x200 image, a coordinate below 5 becomes 5 and one above 200 becomes 190. A value
// from 5 to 200 stays, so (200, 200) is kept. The floor 2 node is clamped as well, and clamping
// does not set Modified.
TEST(Scheme, ClampNodesPullsEveryFloorIntoTheImage) {
    TPipeLine s;
    struct Case {
        int x, y;
        uint8_t floor;
        int cx, cy;
    } cases[] = {
        {-20, 30, 1, 5, 30},   {30, -1, 1, 30, 5},      {201, 50, 1, 190, 50},
        {50, 300, 1, 50, 190}, {200, 200, 1, 200, 200}, {-1, 500, 2, 5, 190},
    };
    s.FloorCount = 2;
    for (const Case& c : cases)
        Place(s, KindNode, c.x, c.y, c.floor);
    ClampNodes(s, QSize(200, 200));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TNode& n = s.Nodes[i + 1];
        EXPECT_EQ(QPoint(n.X, n.Y), QPoint(cases[i].cx, cases[i].cy)) << i;
    }
    EXPECT_FALSE(s.Modified);
}
