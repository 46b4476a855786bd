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
