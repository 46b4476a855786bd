#pragma once
// Toolbar pictures and the cursors of the editor modes, painted at start-up
// so that the program needs no picture files.

#include <QCursor>
#include <QIcon>

enum class CommandPicture {
    New,
    Open,
    Save,
    Print,
    Params,
    Undo,
    Redo,
    Cursor,
    Entry,
    Node,
    Exit,
    Area,
    Delete,
    Run,
    Lengths,
    Help,
    About,
    LoadPicture,
    DeletePicture,
    AddFloor,
    DeleteFloor
};

QIcon CommandIcon(CommandPicture picture);

// The program's own icon, in the sizes of the desktop's icon theme.
QIcon ApplicationIcon();

// The canvas cursor of an editor mode (0 none .. 5 delete): an arrow with its
// hot spot at the tip and the mode's symbol below it; mode 0 is the plain arrow.
QCursor ModeCursor(int mode);
