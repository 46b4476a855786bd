#include "model/undo.h"

#include "model/schemehost.h"

// Placeholder until the undo store is built: keeps the counters only.
void TakeSnapshot(TPipeLine&) {}
void RestoreSnapshot(TPipeLine&) {}
void Undo(TPipeLine&) {}
void Redo(TPipeLine&) {}

void ResetUndo(TPipeLine& s) {
    *s.UndoStore = TUndoStore{};
    if (s.Host) s.Host->undoStateChanged(false, false);
}
