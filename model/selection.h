#pragma once
// The selection flags, the internal clipboard and the operations on them.

#include "model/scheme.h"

void ClearSelection(TPipeLine& s);
void MoveSelection(TPipeLine& s);
void DeleteSelection(TPipeLine& s);
void CopySelection(TPipeLine& s);
void PasteClipboard(TPipeLine& s);
void ResetAllNumbers(TPipeLine& s);

// At least one node or area is selected.
bool HasSelection(const TPipeLine& s);
// The clipboard holds something to paste.
bool ClipboardHasContent(const TPipeLine& s);
