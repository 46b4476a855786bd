#pragma once
// What the model tells the window about. The model never calls the editor
// directly: the editor installs a host in TPipeLine::Host, tests install a
// recording fake or nothing at all.

#include <QString>

class SchemeHost {
public:
    virtual ~SchemeHost() = default;

    // The scheme changed and the canvas should be painted again.
    virtual void redraw() {}
    // Status bar panel 1: "Изменено" or "Сохранено".
    virtual void modifiedChanged(bool /*modified*/) {}
    // Status bar panels 2..4, written at every drawing.
    virtual void countsChanged(int /*nodes*/, int /*areas*/, int /*floors*/) {}
    // The floor selector must be rebuilt ("Этаж №1" .. FloorCount).
    virtual void floorsChanged() {}
    // Enabled state of the undo and redo buttons (the menu items follow them).
    virtual void undoStateChanged(bool /*canUndo*/, bool /*canRedo*/) {}
    // The recent-files list on disk changed; the menu must be rebuilt.
    virtual void recentFilesChanged() {}
    // The drawing area should scroll back to its top-left corner.
    virtual void scrollToOrigin() {}
};
