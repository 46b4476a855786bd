#pragma once
// The undo history: the state of the document before each of the last
// changes, and the states undone since the last change. A state is a full
// copy of the document part of the scheme (TSnapshot); pictures are shared,
// never copied. The edit layer (model/edits.h) records the steps and offers
// Undo and Redo; nothing else changes the history but New and opening a plan,
// which clear it.

#include "model/scheme.h"

// The most states the history keeps, undo and redo together.
constexpr int UndoSlots = 50;

// Records the document as the state before a change: the states that could
// be redone are dropped, and beyond UndoSlots the oldest state goes.
void TakeSnapshot(TPipeLine& s);

// Undo: the state before the last change comes back and the current state is
// kept for redo. False, with nothing changed, when there is nothing to undo.
bool StepBack(TPipeLine& s);
// Redo: the state undone last comes back and the current state is kept for
// undo. False when there is nothing to redo.
bool StepForward(TPipeLine& s);

// The number of steps that can be undone and redone.
int UndoDepth(const TPipeLine& s);
int RedoDepth(const TPipeLine& s);

// The document part of the scheme as a state of the history.
TSnapshot CaptureSnapshot(const TPipeLine& s);
// Puts a state back. Selection, hover and calculation results are no part of
// it: the elements at the same indices keep theirs, new elements start
// cleared. The pictures become exactly the state's.
void RestoreSnapshot(TPipeLine& s, const TSnapshot& snapshot);
