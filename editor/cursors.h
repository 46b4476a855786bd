#pragma once
// The canvas cursors, drawn at start-up: 32 x 32 monochrome, an arrow with
// its hot spot at the tip in the top-left corner and a symbol below it.

#include <QCursor>

// The cursor of an editor mode: entry, a circle with an arrow coming in from
// the left; exit, a circle with an arrow leaving it to the right; node, a
// filled disc; area, two filled discs joined by a line; delete, a crossed
// mark. Mode 0 and any unknown mode give the system arrow.
QCursor ModeCursor(int mode);
// Over something that can be dragged: the arrow with a four-way cross.
QCursor DragCursor();
