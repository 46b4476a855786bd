#pragma once
// Toolbar pictures, painted at start-up so that the program needs no
// picture files.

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
    DeleteFloor,
    Accept,
    Cancel
};

QIcon CommandIcon(CommandPicture picture);

// The program's own icon, in the sizes of the desktop's icon theme.
QIcon ApplicationIcon();
