#pragma once
// The undo store: 50 snapshots of the document part of the scheme.

#include "model/scheme.h"

#include <array>
#include <cstdint>

constexpr int UndoSlots = 50;

struct TUndoStore {
    uint8_t UndoDepth = 0;
    uint8_t RedoCounter = 0;
    bool LastWasUndo = true;
    bool LastWasRedo = false;
    // Enabled state of the undo and redo buttons; the menu items follow them.
    bool UndoEnabled = false;
    bool RedoEnabled = false;
};

void TakeSnapshot(TPipeLine& s);
void RestoreSnapshot(TPipeLine& s);
void Undo(TPipeLine& s);
void Redo(TPipeLine& s);
// The reset of a new scheme: depth and counter 0, both commands disabled.
void ResetUndo(TPipeLine& s);
