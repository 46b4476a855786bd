#include "editor/editcommands.h"

#include "model/scheme.h"
#include "model/selection.h"
#include "model/undo.h"

void CopyCommand(TPipeLine& s) {
    CopySelection(s);
    ClearSelection(s);
    Redraw(s);
}

void CutCommand(TPipeLine& s) {
    CopySelection(s);
    DeleteSelection(s);
}

namespace {

// An empty selection deletes nothing; it must not leave an undo step that
// restores nothing.
void deleteAnySelection(TPipeLine& s) {
    if (HasSelection(s)) DeleteSelection(s);
}

} // namespace

void DeleteCommand(TPipeLine& s) {
    // A single deletion is a change like any other: it can be undone and it
    // must not be lost silently when the plan is closed.
    if (const int n = NodeAtMouse(s); n != 0 && !s.Nodes[static_cast<size_t>(n)].Selected) {
        TakeSnapshot(s);
        SetModified(s, true);
        DeleteNode(s, n);
    } else {
        deleteAnySelection(s);
    }
    if (const int a = AreaAtMouse(s); a != 0 && !s.Areas[static_cast<size_t>(a)].Selected) {
        TakeSnapshot(s);
        SetModified(s, true);
        DeleteArea(s, a);
    } else {
        deleteAnySelection(s);
    }
}

void SelectAllCommand(TPipeLine& s) {
    for (size_t i = 1; i < s.Nodes.size(); ++i)
        s.Nodes[i].Selected = s.Nodes[i].Floor == s.ActiveFloor;
    for (size_t i = 1; i < s.Areas.size(); ++i)
        s.Areas[i].Selected = s.Areas[i].Floor == s.ActiveFloor;
    Redraw(s);
}
