#include "model/undo.h"

#include "model/schemehost.h"

#include <algorithm>

namespace {

void NotifyButtons(TPipeLine& s) {
    if (s.Host) s.Host->undoStateChanged(s.UndoStore->UndoEnabled, s.UndoStore->RedoEnabled);
}

// Replaces the whole slot, reusing its storage. Floors without a picture
// are stored as such, so no picture of an older snapshot (or of a plan
// closed since) survives in the slot.
void Capture(const TPipeLine& s, TSnapshot& slot) {
    slot.FloorCount = s.FloorCount;
    slot.ActiveFloor = s.ActiveFloor;
    slot.DifferentArrivalTimes = s.Settings.DifferentArrivalTimes;
    slot.AccumulationTime = s.Settings.AccumulationTime;

    slot.Nodes.resize(std::max<size_t>(s.Nodes.size(), 1));
    for (size_t i = 1; i < s.Nodes.size(); ++i) {
        const TNode& n = s.Nodes[i];
        TSnapNode& c = slot.Nodes[i];
        c.X = n.X;
        c.Y = n.Y;
        c.SavedX = n.SavedX;
        c.SavedY = n.SavedY;
        c.People = n.People;
        c.ArrivalCount = n.ArrivalCount;
        c.ProjArea = n.ProjArea;
        c.Number = n.Number;
        c.Kind = n.Kind;
        c.Floor = n.Floor;
        c.Mobility = n.Mobility;
    }

    slot.Areas.resize(std::max<size_t>(s.Areas.size(), 1));
    for (size_t i = 1; i < s.Areas.size(); ++i) {
        const TArea& a = s.Areas[i];
        TSnapArea& c = slot.Areas[i];
        c.Node1 = a.Node1;
        c.Node2 = a.Node2;
        c.Length = a.Length;
        c.Width = a.Width;
        c.Floor = a.Floor;
        c.PathType = a.PathType;
    }

    const auto floors = s.Backgrounds.begin() + s.FloorCount + 1;
    slot.Backgrounds.assign(s.Backgrounds.begin(), floors);
}

} // namespace

void TakeSnapshot(TPipeLine& s) {
    TUndoStore& u = *s.UndoStore;
    if (u.UndoDepth >= UndoSlots) {
        // The oldest snapshot drops out; its storage takes the new one.
        std::rotate(u.Slots.begin() + 1, u.Slots.begin() + 2, u.Slots.end());
        u.UndoDepth = UndoSlots;
    } else {
        ++u.UndoDepth;
    }
    u.RedoCounter = 1;
    Capture(s, u.Slots[u.UndoDepth]);
    Redraw(s);
    u.UndoEnabled = true;
    NotifyButtons(s);
}

void RestoreSnapshot(TPipeLine& s) {
    const TUndoStore& u = *s.UndoStore;
    if (u.UndoDepth < 1 || u.UndoDepth > UndoSlots) return;
    const TSnapshot& slot = u.Slots[u.UndoDepth];
    if (slot.FloorCount == 0) return;

    s.FloorCount = slot.FloorCount;
    s.ActiveFloor = slot.ActiveFloor;
    s.Settings.DifferentArrivalTimes = slot.DifferentArrivalTimes;
    s.Settings.AccumulationTime = slot.AccumulationTime;

    // Fields that are not stored (selection, hover, results) keep what the
    // scheme has at the same index.
    s.Nodes.resize(slot.Nodes.size());
    for (size_t i = 1; i < slot.Nodes.size(); ++i) {
        const TSnapNode& c = slot.Nodes[i];
        TNode& n = s.Nodes[i];
        n.X = c.X;
        n.Y = c.Y;
        n.SavedX = c.SavedX;
        n.SavedY = c.SavedY;
        n.People = c.People;
        n.ArrivalCount = c.ArrivalCount;
        n.ProjArea = c.ProjArea;
        n.Number = c.Number;
        n.Kind = c.Kind;
        n.Floor = c.Floor;
        n.Mobility = c.Mobility;
    }

    s.Areas.resize(slot.Areas.size());
    for (size_t i = 1; i < slot.Areas.size(); ++i) {
        const TSnapArea& c = slot.Areas[i];
        TArea& a = s.Areas[i];
        a.Node1 = c.Node1;
        a.Node2 = c.Node2;
        a.Length = c.Length;
        a.Width = c.Width;
        a.Floor = c.Floor;
        a.PathType = c.PathType;
    }

    // A floor without a picture in the snapshot keeps the scheme's: loading
    // a picture is not an undo step.
    for (size_t f = 1; f < slot.Backgrounds.size(); ++f)
        if (slot.Backgrounds[f]) s.Backgrounds[f] = slot.Backgrounds[f];

    // A pending area start must not name a node the undo removed.
    if (s.AreaStartNode > NodeCount(s)) s.AreaStartNode = 0;

    if (s.Host) s.Host->floorsChanged();
    Redraw(s);
}

void Undo(TPipeLine& s) {
    TUndoStore& u = *s.UndoStore;
    if (u.UndoDepth >= 1) {
        if (!u.LastWasUndo && u.UndoDepth > 1) --u.UndoDepth;
        ++u.RedoCounter;
        RestoreSnapshot(s);
        --u.UndoDepth;
        u.LastWasUndo = true;
        u.LastWasRedo = false;
        u.RedoEnabled = true;
    } else {
        u.UndoEnabled = false;
    }
    if (u.UndoDepth < 1) u.UndoEnabled = false;
    NotifyButtons(s);
}

void Redo(TPipeLine& s) {
    TUndoStore& u = *s.UndoStore;
    if (u.RedoCounter > 2) {
        if (!u.LastWasRedo) ++u.UndoDepth;
        --u.RedoCounter;
        ++u.UndoDepth;
        u.UndoDepth = std::min<uint8_t>(u.UndoDepth, UndoSlots);
        RestoreSnapshot(s);
        u.LastWasUndo = false;
        u.LastWasRedo = true;
        u.UndoEnabled = true;
    } else {
        u.RedoEnabled = false;
    }
    if (u.RedoCounter <= 2) u.RedoEnabled = false;
    NotifyButtons(s);
}

void ResetUndo(TPipeLine& s) {
    TUndoStore& u = *s.UndoStore;
    // Nothing of an earlier plan can be reached after the reset; dropping the
    // slots releases its pictures.
    for (TSnapshot& slot : u.Slots)
        slot = TSnapshot{};
    u.UndoDepth = 0;
    u.RedoCounter = 0;
    u.LastWasUndo = true;
    u.LastWasRedo = false;
    u.UndoEnabled = false;
    u.RedoEnabled = false;
    NotifyButtons(s);
}
