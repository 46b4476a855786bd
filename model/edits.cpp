/*
 * Turns each edit command into a guarded function. It first refuses a bad index or a change that
 * would alter nothing, then calls beginStep, then changes the scheme through the Append/Remove
 * helpers, and finally calls NotifyChanged (and NotifyFloorsChanged when the floors move). The
 * refusals come before beginStep, so a refused command records no step and leaves the modified
 * flag alone. Drags keep state across BeginDrag, DragTo and EndDrag in DragState, DragRecorded and
 * each node's SavedX/SavedY, so those three must be called in that order.
 */
#include "model/edits.h"

#include "model/selection.h"
#include "model/undo.h"

#include <algorithm>
#include <utility>

namespace {

// Every step starts so: the scheme is marked modified and the state before
// the change is recorded.
void beginStep(TPipeLine& s) {
    ++s.Revision;
    SetModified(s, true);
    // The snapshot is taken before the caller changes anything, so the undo step holds the old
    // state.
    TakeSnapshot(s);
}

// Adds a plain node at exactly (x, y), without snapping, so that it lies on the line. A new area
// of length 0 runs from that node to the area's old Node2, and the old area is cut back to end at
// the node. Example: area 2→7 split by new node 9 becomes 2→9, plus a new area 9→7.
int splitArea(TPipeLine& s, int area, int x, int y) {
    const int node = AppendNode(s, KindNode, x, y);
    AppendArea(s, node, s.Areas[static_cast<size_t>(area)].Node2, 0, 0, PathHorizontal);
    // This indexes s.Areas afresh after AppendArea has added to it, instead of through a reference
    // taken before the append.
    s.Areas[static_cast<size_t>(area)].Node2 = node;
    return node;
}

// Undo and redo take no snapshot of their own. Floor count and active floor are compared before
// and after the step, so floorsChanged is sent only when the restored state moved them.
bool walkHistory(TPipeLine& s, bool (*step)(TPipeLine&)) {
    const uint8_t floors = s.FloorCount, active = s.ActiveFloor;
    if (!step(s)) return false;
    ++s.Revision;
    SetModified(s, true);
    if (floors != s.FloorCount || active != s.ActiveFloor) NotifyFloorsChanged(s);
    NotifyChanged(s);
    return true;
}

} // namespace

// --- Nodes and areas --------------------------------------------------------

int AddNode(TPipeLine& s, uint8_t kind, int x, int y) {
    beginStep(s);
    if (s.SnapToGrid) {
        x = SnapCoordinate(x);
        y = SnapCoordinate(y);
    }
    const int node = AppendNode(s, kind, x, y);
    NotifyChanged(s);
    return node;
}

int AddArea(TPipeLine& s, int node1, int node2, double length, double width, uint8_t pathType) {
    beginStep(s);
    const int area = AppendArea(s, node1, node2, length, width, pathType);
    NotifyChanged(s);
    return area;
}

void DeleteNode(TPipeLine& s, int index) {
    // A missing index returns before beginStep, so no step is recorded.
    if (!IsNodeIndex(s, index)) return;
    beginStep(s);
    RemoveNode(s, index);
    NotifyChanged(s);
}

void DeleteArea(TPipeLine& s, int index) {
    if (!IsAreaIndex(s, index)) return;
    beginStep(s);
    RemoveArea(s, index);
    NotifyChanged(s);
}

int SplitArea(TPipeLine& s, int area, int x, int y) {
    // Returns 0 on failure, since node indices start at 1.
    if (!IsAreaIndex(s, area)) return 0;
    beginStep(s);
    const int node = splitArea(s, area, x, y);
    NotifyChanged(s);
    return node;
}

int CompleteArea(TPipeLine& s, int x, int y) {
    const int start = s.AreaStartNode;
    if (!IsNodeIndex(s, start) || NodeAtMouse(s, x, y) != 0) return 0;
    const int area = AreaAtMouse(s, x, y);
    if (area != 0) {
        const TArea& a = s.Areas[static_cast<size_t>(area)];
        if (a.Node1 == start || a.Node2 == start) return 0;
    }
    beginStep(s);
    int node = 0;
    // Only a node on empty canvas is snapped. A split keeps the exact point so that the node stays
    // on the area's line.
    if (area != 0)
        node = splitArea(s, area, x, y);
    else if (s.SnapToGrid)
        node = AppendNode(s, KindNode, SnapCoordinate(x), SnapCoordinate(y));
    else
        node = AppendNode(s, KindNode, x, y);
    AppendArea(s, start, node, 0, 0, PathHorizontal);
    s.AreaStartNode = 0;
    NotifyChanged(s);
    return node;
}

// --- Selection and clipboard ------------------------------------------------

bool DeleteSelection(TPipeLine& s) {
    if (!HasSelection(s)) return false;
    beginStep(s);
    RemoveSelection(s);
    NotifyChanged(s);
    return true;
}

void CopySelection(TPipeLine& s, int x, int y) {
    beginStep(s);
    CopyToClipboard(s, x, y);
    NotifyChanged(s);
}

void CutSelection(TPipeLine& s, int x, int y) {
    beginStep(s);
    CopyToClipboard(s, x, y);
    RemoveSelection(s);
    NotifyChanged(s);
}

bool PasteClipboard(TPipeLine& s, int x, int y) {
    // Areas come with their end nodes, so without nodes nothing is added.
    if (s.ClipNodes.size() <= 1) {
        // Slot 0 is never an element, so a size of 1 or less means no node is held.
        s.ClipNodes.clear();
        s.ClipAreas.clear();
        return false;
    }
    beginStep(s);
    PasteFromClipboard(s, x, y);
    NotifyChanged(s);
    return true;
}

bool DeleteAt(TPipeLine& s, int x, int y) {
    // stepTaken makes the first removal, whichever it is, call beginStep. Later removals join that
    // same step, and if nothing is removed no step is recorded.
    bool stepTaken = false;
    auto remove = [&](auto&& removal) {
        if (!stepTaken) beginStep(s);
        stepTaken = true;
        removal();
    };
    auto removeSelection = [&] {
        if (HasSelection(s)) remove([&] { RemoveSelection(s); });
    };
    // An unselected node goes alone, with its areas. A selected node, or no node at the point,
    // removes the whole selection instead, so clicking a selected node deletes everything
    // selected.
    if (const int n = NodeAtMouse(s, x, y); n != 0 && !s.Nodes[static_cast<size_t>(n)].Selected)
        remove([&] { RemoveNode(s, n); });
    else
        removeSelection();
    // The pointer is tested again: the first part may have left an area there.
    if (const int a = AreaAtMouse(s, x, y); a != 0 && !s.Areas[static_cast<size_t>(a)].Selected)
        remove([&] { RemoveArea(s, a); });
    else
        removeSelection();
    if (stepTaken) NotifyChanged(s);
    return stepTaken;
}

// --- Dragging the selection -------------------------------------------------

namespace {

// Slot 0 is skipped. SavedX/SavedY hold the positions that the next drag starts from.
void keepPositionsAsDragStart(TPipeLine& s) {
    for (size_t i = 1; i < s.Nodes.size(); ++i) {
        TNode& n = s.Nodes[i];
        n.SavedX = n.X;
        n.SavedY = n.Y;
    }
}

} // namespace

void BeginDrag(TPipeLine& s, int dragState, int x, int y) {
    s.DragState = dragState;
    s.AnchorX = x;
    s.AnchorY = y;
    s.DragRecorded = false;
    // A node pulled into the work area since the last drag starts from where
    // it is shown.
    keepPositionsAsDragStart(s);
}

bool DragTo(TPipeLine& s, int x, int y) {
    // DragState 0 means no drag is running. A move that shifts nothing returns before any step, so
    // a press without motion leaves no undo entry.
    if (s.DragState == 0 || !SelectionMoves(s, x, y)) return false;
    if (!s.DragRecorded) {
        beginStep(s);
        s.DragRecorded = true;
    }
    MoveSelection(s, x, y);
    NotifyChanged(s);
    return true;
}

void EndDrag(TPipeLine& s) {
    s.DragState = 0;
    s.DragRecorded = false;
    keepPositionsAsDragStart(s);
}

// --- Node and area windows, lengths, numbers --------------------------------

TNodeParameters NodeParameters(const TNode& node) {
    return {node.People, node.ProjArea, node.Mobility, node.Floor, node.Number};
}

bool SetNodeParameters(TPipeLine& s, int index, const TNodeParameters& p) {
    if (!IsNodeIndex(s, index)) return false;
    TNodeData& current = s.Nodes[static_cast<size_t>(index)];
    TNodeData after = current;
    // Only entries take People, ProjArea and Mobility. A floor below 1 leaves the node's floor as
    // it was.
    if (after.Kind == KindEntry) {
        after.People = p.People;
        after.ProjArea = p.ProjArea;
        after.Mobility = p.Mobility;
    }
    if (p.Floor >= 1) after.Floor = p.Floor;
    after.Number = p.Number;
    // The whole node is compared, so accepting an unchanged window records no step.
    if (after == current) return false;
    beginStep(s);
    current = std::move(after);
    // Example: with FloorCount 2, moving a node to floor 4 makes FloorCount 4, and floor 3 stays
    // empty.
    if (current.Floor > s.FloorCount) {
        s.FloorCount = current.Floor;
        NotifyFloorsChanged(s);
    }
    NotifyChanged(s);
    return true;
}

TAreaParameters AreaParameters(const TArea& area) {
    return {area.Length, area.Width, area.PathType, false};
}

bool SetAreaParameters(TPipeLine& s, int index, const TAreaParameters& p) {
    if (!IsAreaIndex(s, index)) return false;
    TAreaData& current = s.Areas[static_cast<size_t>(index)];
    TAreaData after = current;
    after.Length = p.Length;
    after.Width = p.Width;
    after.PathType = p.PathType;
    // The comparison comes after the swap, so a reversal alone counts as a change.
    if (p.Reverse) std::swap(after.Node1, after.Node2);
    if (after == current) return false;
    beginStep(s);
    current = after;
    NotifyChanged(s);
    return true;
}

bool SetAreaLengths(TPipeLine& s, std::span<const TAreaLength> lengths) {
    // An entry counts only when its area exists and its length differs. Unknown indices are
    // skipped in the loop below too, and an area listed twice keeps the last length.
    auto changes = [&](const TAreaLength& l) {
        return IsAreaIndex(s, l.Area) && s.Areas[static_cast<size_t>(l.Area)].Length != l.Length;
    };
    if (std::none_of(lengths.begin(), lengths.end(), changes)) return false;
    beginStep(s);
    for (const TAreaLength& l : lengths)
        if (IsAreaIndex(s, l.Area)) s.Areas[static_cast<size_t>(l.Area)].Length = l.Length;
    NotifyChanged(s);
    return true;
}

bool ResetAllNumbers(TPipeLine& s) {
    const QString number = DefaultNumber();
    auto manual = [&](const TNode& n) { return n.Number != number; };
    // begin() + 1 skips slot 0. The one DefaultNumber() value is both the test and the value
    // written.
    if (std::none_of(s.Nodes.begin() + 1, s.Nodes.end(), manual)) return false;
    beginStep(s);
    for (size_t i = 1; i < s.Nodes.size(); ++i)
        s.Nodes[i].Number = number;
    NotifyChanged(s);
    return true;
}

bool SetCalculationSwitches(TPipeLine& s, bool differentArrivalTimes, bool accumulationTime) {
    TProgramSettings& st = s.Settings;
    if (st.DifferentArrivalTimes == differentArrivalTimes &&
        st.AccumulationTime == accumulationTime)
        return false;
    beginStep(s);
    st.DifferentArrivalTimes = differentArrivalTimes;
    st.AccumulationTime = accumulationTime;
    NotifyChanged(s);
    return true;
}

// --- Floors and background pictures -----------------------------------------

bool AddFloor(TPipeLine& s) {
    if (s.FloorCount >= MaxFloors) return false;
    beginStep(s);
    ++s.FloorCount;
    NotifyFloorsChanged(s);
    NotifyChanged(s);
    return true;
}

bool DeleteFloor(TPipeLine& s) {
    if (s.FloorCount <= 1) return false;
    beginStep(s);
    // The floor is kept before anything changes, because ActiveFloor becomes 1 only at the end.
    const uint8_t floor = s.ActiveFloor;
    // What lies on the floor becomes exactly the selection and goes; the
    // areas joined to its nodes go with them, also those to other floors.
    for (size_t i = 1; i < s.Nodes.size(); ++i)
        s.Nodes[i].Selected = s.Nodes[i].Floor == floor;
    for (size_t i = 1; i < s.Areas.size(); ++i)
        s.Areas[i].Selected = s.Areas[i].Floor == floor;
    RemoveSelection(s);
    for (size_t i = 1; i < s.Nodes.size(); ++i)
        if (s.Nodes[i].Floor > floor) --s.Nodes[i].Floor;
    for (size_t i = 1; i < s.Areas.size(); ++i)
        if (s.Areas[i].Floor > floor) --s.Areas[i].Floor;
    // Backgrounds is indexed by floor. Deleting floor 2 of 3 moves picture 3 into slot 2 and
    // empties slot 3.
    for (int k = floor; k < s.FloorCount; ++k)
        s.Backgrounds[static_cast<size_t>(k)] =
            std::move(s.Backgrounds[static_cast<size_t>(k) + 1]);
    s.Backgrounds[s.FloorCount].reset();
    --s.FloorCount;
    s.ActiveFloor = 1;
    NotifyFloorsChanged(s);
    NotifyChanged(s);
    return true;
}

bool SetBackground(TPipeLine& s, int floor, TBackground picture) {
    if (floor < 1 || floor > s.FloorCount) return false;
    TBackground& place = s.Backgrounds[static_cast<size_t>(floor)];
    // A picture equal to the current one, by TBackground's ==, records no step.
    if (place == picture) return false;
    beginStep(s);
    place = std::move(picture);
    NotifyChanged(s);
    return true;
}

bool DeleteBackground(TPipeLine& s, int floor) {
    return SetBackground(s, floor, nullptr);
}

// --- History ----------------------------------------------------------------

bool Undo(TPipeLine& s) {
    return walkHistory(s, StepBack);
}

bool Redo(TPipeLine& s) {
    return walkHistory(s, StepForward);
}
