#pragma once
// What the model tells its observer about. The model never calls the editor
// directly: the editor installs a host in TPipeLine::Host and decides what to
// show, scroll and repaint; tests install a recording fake or nothing at all.

class SchemeHost {
public:
    virtual ~SchemeHost() = default;

    // New or a plan file replaced the whole document; the undo history,
    // floors, file name and modified flag all start afresh.
    virtual void documentReplaced() {}
    // The document or the view state changed: paint again.
    virtual void changed() {}
    // The modified flag was set (true) or cleared (false).
    virtual void modifiedChanged(bool /*modified*/) {}
    // Whether there is anything to undo and to redo.
    virtual void undoAvailabilityChanged(bool /*canUndo*/, bool /*canRedo*/) {}
    // FloorCount or ActiveFloor changed.
    virtual void floorsChanged() {}
};
