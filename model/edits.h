#pragma once
// The edit layer: every change of the document goes through one of these
// functions, one for each command the user gives. A function that changes
// something marks the scheme modified and records one undo step (the state
// before the change), then tells the host (changed(), floorsChanged()); one
// that would change nothing records nothing and leaves the modified flag as
// it was. Points are scheme pixels. Indices are 1-based and must exist
// unless said otherwise.

#include "model/scheme.h"

#include <span>

// --- Nodes and areas --------------------------------------------------------

// Places a node of `kind` at (x, y) on the active floor, snapped to the
// 5-pixel grid when SnapToGrid is on; returns its index.
int AddNode(TPipeLine& s, uint8_t kind, int x, int y);
// Joins two nodes by an area drawn on the active floor; returns its index.
// The caller checks CanAddArea first.
int AddArea(TPipeLine& s, int node1, int node2, double length = 0, double width = 0,
            uint8_t pathType = PathHorizontal);
// Deletes a node with every area that touches it; later default numbers
// shift down.
void DeleteNode(TPipeLine& s, int index);
void DeleteArea(TPipeLine& s, int index);
// "Вставить узел": a plain node at exactly (x, y) splits the area: the area
// now ends at the node (keeping its length, width and type) and a new area of
// length 0 joins the node to the area's former end. Returns the node.
int SplitArea(TPipeLine& s, int area, int x, int y);
// A click in area mode with an area start pending (AreaStartNode), at a point
// with no node: a plain node there (splitting the area under the point, or
// snapped on empty canvas) joined from the start node. The pending start is
// consumed. Returns the new node, or 0 with nothing changed when no start is
// pending, a node lies there, or the area there ends at the start node.
int CompleteArea(TPipeLine& s, int x, int y);

// --- Selection and clipboard ------------------------------------------------

// Deletes the selected areas, then the selected nodes with their areas.
// False when nothing is selected.
bool DeleteSelection(TPipeLine& s);
// Copies the selected and emphasised elements (an area with its end nodes,
// which become selected) to the clipboard, (x, y) being the copy point.
// Always an undo step of its own, even when nothing is copied.
void CopySelection(TPipeLine& s, int x, int y);
// Copy, then delete the selection, as one step.
void CutSelection(TPipeLine& s, int x, int y);
// Pastes the clipboard on the active floor with the copy point mapped onto
// (x, y); the pasted elements join the selection and the clipboard empties.
// False when the clipboard holds nothing to add (it still empties).
bool PasteClipboard(TPipeLine& s, int x, int y);
// The "Удалить" command at (x, y): the node there (or the selection when
// that node is selected or no node is there), then the same for the area
// there, all as one step. False when nothing was deleted.
bool DeleteAt(TPipeLine& s, int x, int y);

// --- Dragging the selection -------------------------------------------------

// A press on a node (`dragState` its index) or an area (1) starts a drag at
// (x, y); the caller has selected what is to move.
void BeginDrag(TPipeLine& s, int dragState, int x, int y);
// Moves the selection with the mouse. The first move that places any node
// elsewhere records the step, with the state from before the drag; later
// moves add none. False when nothing moved.
bool DragTo(TPipeLine& s, int x, int y);
// Ends the drag (also a press that never moved): the positions become the
// start positions of the next drag.
void EndDrag(TPipeLine& s);

// --- Node and area windows, lengths, numbers --------------------------------

struct TNodeParameters {
    int32_t People = 0;              // entries only
    double ProjArea = 0.1;           // entries only
    uint8_t Mobility = MobilityNone; // entries only
    uint8_t Floor = 1;               // 1..255
    QString Number;
};
TNodeParameters NodeParameters(const TNode& node);
// "Принять" of the node window: all fields at once; People, ProjArea and
// Mobility are kept for exits and plain nodes. A floor above FloorCount
// raises FloorCount; ActiveFloor stays. False when nothing changed.
bool SetNodeParameters(TPipeLine& s, int index, const TNodeParameters& p);

struct TAreaParameters {
    double Length = 0;
    double Width = 0;
    uint8_t PathType = PathHorizontal;
    bool Reverse = false; // exchange Node1 and Node2
};
TAreaParameters AreaParameters(const TArea& area);
// "Принять" of the area window. False when nothing changed.
bool SetAreaParameters(TPipeLine& s, int index, const TAreaParameters& p);

struct TAreaLength {
    int Area = 0;
    double Length = 0;
};
// Lengths by scale: every listed area gets its length, as one step. False
// when none changed.
bool SetAreaLengths(TPipeLine& s, std::span<const TAreaLength> lengths);

// Every node's number becomes "<По умолчанию>". False when all were.
bool ResetAllNumbers(TPipeLine& s);

// The two calculation switches that travel with the plan file. False when
// both were already so.
bool SetCalculationSwitches(TPipeLine& s, bool differentArrivalTimes, bool accumulationTime);

// --- Floors and background pictures -----------------------------------------

// A new floor above the others; the active floor stays. False when the
// scheme already has MaxFloors floors.
bool AddFloor(TPipeLine& s);
// Deletes the active floor: its nodes with every area joined to them (also
// areas to other floors) and the areas drawn on it; the nodes, areas and
// pictures of the floors above move down one floor; floor 1 becomes active.
// False, with nothing changed, when it is the only floor.
bool DeleteFloor(TPipeLine& s);
// Replaces the picture of `floor` (1..FloorCount); a null picture deletes
// it. False when the floor does not exist or already shows that picture.
bool SetBackground(TPipeLine& s, int floor, TBackground picture);
bool DeleteBackground(TPipeLine& s, int floor);

// --- History ----------------------------------------------------------------

// "Отменить": the state before the last change comes back; "Вернуть": the
// state undone last comes back. Both mark the scheme modified, since it may
// now differ from its file. False when there is nothing to undo or redo.
bool Undo(TPipeLine& s);
bool Redo(TPipeLine& s);
