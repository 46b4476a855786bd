#include "model/undo.h"

#include "model/schemehost.h"

#include <algorithm>

namespace {

void notifyAvailability(TPipeLine& s) {
    if (s.Host) s.Host->undoAvailabilityChanged(UndoDepth(s) > 0, RedoDepth(s) > 0);
}

// Fills `state` from the scheme, reusing its storage.
void capture(const TPipeLine& s, TSnapshot& state) {
    state.FloorCount = s.FloorCount;
    state.ActiveFloor = s.ActiveFloor;
    state.DifferentArrivalTimes = s.Settings.DifferentArrivalTimes;
    state.AccumulationTime = s.Settings.AccumulationTime;
    state.Nodes.resize(s.Nodes.size());
    for (size_t i = 1; i < s.Nodes.size(); ++i)
        state.Nodes[i] = s.Nodes[i];
    state.Areas.resize(s.Areas.size());
    for (size_t i = 1; i < s.Areas.size(); ++i)
        state.Areas[i] = s.Areas[i];
    state.Backgrounds.assign(s.Backgrounds.begin(), s.Backgrounds.begin() + s.FloorCount + 1);
}

} // namespace

TSnapshot CaptureSnapshot(const TPipeLine& s) {
    TSnapshot state;
    capture(s, state);
    return state;
}

void RestoreSnapshot(TPipeLine& s, const TSnapshot& state) {
    s.FloorCount = state.FloorCount;
    s.ActiveFloor = state.ActiveFloor;
    s.Settings.DifferentArrivalTimes = state.DifferentArrivalTimes;
    s.Settings.AccumulationTime = state.AccumulationTime;

    s.Nodes.resize(std::max<size_t>(state.Nodes.size(), 1));
    for (size_t i = 1; i < state.Nodes.size(); ++i)
        static_cast<TNodeData&>(s.Nodes[i]) = state.Nodes[i];
    s.Areas.resize(std::max<size_t>(state.Areas.size(), 1));
    for (size_t i = 1; i < state.Areas.size(); ++i)
        static_cast<TAreaData&>(s.Areas[i]) = state.Areas[i];

    // Loading and deleting pictures are steps of their own, so a floor
    // without a picture in the state has none afterwards.
    for (size_t f = 1; f < s.Backgrounds.size(); ++f)
        s.Backgrounds[f] = f < state.Backgrounds.size() ? state.Backgrounds[f] : nullptr;

    // A pending area start must not name a node the step removed, and a drag
    // that goes on records its own step.
    if (s.AreaStartNode > NodeCount(s)) s.AreaStartNode = 0;
    s.DragRecorded = false;
}

void TakeSnapshot(TPipeLine& s) {
    TUndoStore& u = s.UndoStore;
    u.Redo.clear();
    if (static_cast<int>(u.Undo.size()) >= UndoSlots) {
        // The oldest state drops out; its storage takes the new one.
        std::rotate(u.Undo.begin(), u.Undo.begin() + 1, u.Undo.end());
    } else {
        u.Undo.emplace_back();
    }
    capture(s, u.Undo.back());
    notifyAvailability(s);
}

bool StepBack(TPipeLine& s) {
    TUndoStore& u = s.UndoStore;
    if (u.Undo.empty()) return false;
    TSnapshot current = CaptureSnapshot(s);
    RestoreSnapshot(s, u.Undo.back());
    u.Undo.pop_back();
    u.Redo.push_back(std::move(current));
    notifyAvailability(s);
    return true;
}

bool StepForward(TPipeLine& s) {
    TUndoStore& u = s.UndoStore;
    if (u.Redo.empty()) return false;
    TSnapshot current = CaptureSnapshot(s);
    RestoreSnapshot(s, u.Redo.back());
    u.Redo.pop_back();
    u.Undo.push_back(std::move(current));
    notifyAvailability(s);
    return true;
}

int UndoDepth(const TPipeLine& s) {
    return static_cast<int>(s.UndoStore.Undo.size());
}

int RedoDepth(const TPipeLine& s) {
    return static_cast<int>(s.UndoStore.Redo.size());
}
