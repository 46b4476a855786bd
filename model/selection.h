#pragma once
// The selection flags, the internal clipboard and the plain changes on them.
// They record no undo step and mark nothing: the document changes built on
// them are in model/edits.h.

#include "model/scheme.h"

void ClearSelection(TPipeLine& s);
// "Выделить все": exactly the nodes and areas whose own floor is the active one.
void SelectActiveFloor(TPipeLine& s);
// At least one node or area is selected.
bool HasSelection(const TPipeLine& s);
// The clipboard holds something to paste.
bool ClipboardHasContent(const TPipeLine& s);

// The selection rectangle from (x1, y1) to (x2, y2), corners in either
// order: a node of the active floor is selected exactly when its centre lies
// strictly inside, an area with an end on the active floor exactly when both
// its end nodes do. Elements of other floors keep their flags.
void SelectInRect(TPipeLine& s, int x1, int y1, int x2, int y2);
// Only `node` (or `area`; 0 for none) is emphasised as lying under the
// pointer. True when any flag changed.
bool SetHover(TPipeLine& s, int node, int area);

// Whether a drag to (x, y) would place any node elsewhere than it is now.
bool SelectionMoves(const TPipeLine& s, int x, int y);
// The selected nodes, or when none is selected the end nodes of the selected
// areas, go to their position at the start of the drag moved by (x, y) minus
// the anchor, on the grid when snapping is on.
void MoveSelection(TPipeLine& s, int x, int y);
// Removes the selected areas, then the selected nodes with their areas.
void RemoveSelection(TPipeLine& s);
// The selected and emphasised areas, with their end nodes (which become
// selected), and the selected and emphasised nodes go to the clipboard;
// (x, y) is the point a paste maps onto its own point.
void CopyToClipboard(TPipeLine& s, int x, int y);
// Appends the clipboard's elements on the active floor, selected, with the
// copy point mapped onto (x, y), and empties the clipboard.
void PasteFromClipboard(TPipeLine& s, int x, int y);
