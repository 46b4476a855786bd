#pragma once
// The commands of the "Правка" menu that combine the selection and
// clipboard operations.

struct TPipeLine;

// Copy: the selection (and what is under the pointer) to the clipboard, then
// nothing stays selected.
void CopyCommand(TPipeLine& s);
// Cut: copy, then delete the selection.
void CutCommand(TPipeLine& s);
// Delete, in two steps: the node under the pointer (or the selection when
// that node is selected, or when no node is there), then likewise the area
// under the pointer.
void DeleteCommand(TPipeLine& s);
// Select all: exactly the nodes and areas of the active floor.
void SelectAllCommand(TPipeLine& s);
