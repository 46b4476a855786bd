#pragma once
// The undo store: 50 snapshots of the document part of the scheme.

#include "model/scheme.h"

#include <array>
#include <cstdint>
#include <vector>

constexpr int UndoSlots = 50;

// The node fields an undo step brings back; selection, hover, clipboard and
// calculation results are not part of it.
struct TSnapNode {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t SavedX = 0;
    int32_t SavedY = 0;
    int32_t People = 0;
    int32_t ArrivalCount = 0;
    double ProjArea = 0;
    QString Number;
    uint8_t Kind = 0;
    uint8_t Floor = 0;
    uint8_t Mobility = 0;
};

struct TSnapArea {
    int32_t Node1 = 0;
    int32_t Node2 = 0;
    double Length = 0;
    double Width = 0;
    uint8_t Floor = 0;
    uint8_t PathType = 0;
};

// One slot of the store. Arrays are used from index 1 like the scheme's;
// pictures are shared with the scheme, never copied.
struct TSnapshot {
    uint8_t FloorCount = 0; // 0: the slot was never written
    uint8_t ActiveFloor = 0;
    bool DifferentArrivalTimes = false;
    bool AccumulationTime = false;
    std::vector<TSnapNode> Nodes;
    std::vector<TSnapArea> Areas;
    std::vector<TBackground> Backgrounds; // [1..FloorCount]
};

struct TUndoStore {
    std::array<TSnapshot, UndoSlots + 1> Slots; // [1..50]
    uint8_t UndoDepth = 0;
    uint8_t RedoCounter = 0;
    bool LastWasUndo = true;
    bool LastWasRedo = false;
    // Enabled state of the undo and redo buttons; the menu items follow them.
    bool UndoEnabled = false;
    bool RedoEnabled = false;
};

void TakeSnapshot(TPipeLine& s);
void RestoreSnapshot(TPipeLine& s);
void Undo(TPipeLine& s);
void Redo(TPipeLine& s);
// The reset of a new scheme: depth and counter 0, both commands disabled.
void ResetUndo(TPipeLine& s);
