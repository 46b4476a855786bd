#pragma once
// The scheme record: floors, nodes, areas, background pictures, editor state,
// settings and the results of the last calculation. Arrays are used from
// index 1; element 0 exists and is never used, so a count is size() - 1.

#include "model/settings.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class SchemeHost;

// Node kinds.
enum : uint8_t { KindEntry = 1, KindExit = 2, KindNode = 3 };

// Path types of an area.
enum : uint8_t {
    PathHorizontal = 1,
    PathStairsDown = 2,
    PathStairsUp = 3,
    PathDoorway = 4,
    PathRampDown = 5,
    PathRampUp = 6
};

// Mobility groups of the people at an entry; any other code reads as none.
enum : uint8_t { MobilityNone = 0, MobilityM2 = 1, MobilityM3 = 2, MobilityM4 = 3 };

// Editor modes; the three placing modes equal the kind of the node placed.
enum : uint8_t {
    ModeNone = 0,
    ModeEntry = 1,
    ModeExit = 2,
    ModeNode = 3,
    ModeArea = 4,
    ModeDelete = 5
};

constexpr int MaxFloors = 255;

// The number text that means "use the index as the number".
QString DefaultNumber();
// The file name of a scheme that was never saved.
QString NewFileName();

// One flow that reached a node, as recorded by the calculation.
struct TArrival {
    double ArrDensity = 0;
    double ArrWidth = 0;
    double ArrTime = 0;
    double ArrDelay = 0;
    double ArrAccumTime = 0;
    double ArrSpeed = 0;
    double ArrIntensity = 0;
    double ArrPeople = 0;
    double ArrLength = 0;
    double ArrTotalTime = 0;
    double ArrFlow = 0;
    double ArrProjArea = 0;
    uint8_t ArrMobility = 0;
};

// The fields of a node that belong to the document: the plan file keeps them
// (all but SavedX, SavedY) and every undo step keeps a copy. Ordered for
// packing, since the undo history holds 50 copies of every node.
struct TNodeData {
    int32_t X = 0;
    int32_t Y = 0;
    // Position at the start of the current drag; equal to X, Y otherwise.
    int32_t SavedX = 0;
    int32_t SavedY = 0;
    int32_t People = 0;
    int32_t ArrivalCount = 0;
    double ProjArea = 0;
    QString Number;
    uint8_t Kind = 0;
    uint8_t Floor = 0;
    uint8_t Mobility = 0;

    bool operator==(const TNodeData&) const = default;
};

struct TNode : TNodeData {
    int32_t CopySource = 0;
    bool Hover = false;
    bool Selected = false;
    // Per-arrival results, [1..]; grows on demand and keeps old contents when
    // ArrivalCount is set back, as the calculation expects.
    std::vector<TArrival> Arr;

    // Arrival k (1-based), growing the storage when needed.
    TArrival& arrival(int k) {
        if (Arr.size() <= static_cast<size_t>(k)) Arr.resize(static_cast<size_t>(k) + 1);
        return Arr[static_cast<size_t>(k)];
    }
};

// The document fields of an area, as for TNodeData.
struct TAreaData {
    int32_t Node1 = 0;
    int32_t Node2 = 0;
    double Length = 0;
    double Width = 0;
    uint8_t Floor = 0;
    uint8_t PathType = 0;

    bool operator==(const TAreaData&) const = default;
};

struct TArea : TAreaData {
    bool Hover = false;
    bool Selected = false;
};

// One calculated area of one flow. The In* arrays are used from index 1 and
// hold the members of the flow; InCount counts every arrival at the upstream
// node, so readers walk 1..InCount through the accessors, which give 0 past
// the stored members.
struct TReport {
    QString StartName;
    QString EndName;
    uint8_t Merged = 0;
    uint8_t FlowStart = 0;
    uint8_t PathType = 0;
    uint8_t MobilityClass = 0;
    std::vector<int32_t> InFlows;
    std::vector<double> InIntensity;
    std::vector<double> InWidth;
    int32_t FlowNo = 0;
    int32_t InCount = 0;
    int32_t StartNode = 0;
    int32_t EndNode = 0;
    double ProjArea = 0;
    double Density = 0;
    double Width = 0;
    double Time = 0;
    double Speed = 0;
    double Intensity = 0;
    double People = 0;
    double Length = 0;
    double TotalTime = 0;
    double InletIntensity = 0;
    double Delay = 0;
    double AccumTime = 0;

    // Entries 1..memberEnd() of the member arrays are worth walking: InCount
    // counts every arrival upstream, the arrays hold only the members.
    int memberEnd() const { return std::min<int>(InCount, static_cast<int>(InFlows.size()) - 1); }
    // Entry j of the member arrays, 0 past their end.
    int32_t inFlow(int j) const {
        return j >= 0 && j < static_cast<int>(InFlows.size()) ? InFlows[j] : 0;
    }
    double inIntensity(int j) const {
        return j >= 0 && j < static_cast<int>(InIntensity.size()) ? InIntensity[j] : 0.0;
    }
    double inWidth(int j) const {
        return j >= 0 && j < static_cast<int>(InWidth.size()) ? InWidth[j] : 0.0;
    }
};

// A floor's background picture. Pictures are immutable once loaded and shared
// between the scheme and its undo snapshots.
using TBackground = std::shared_ptr<const QImage>;

// The document part of the scheme as an undo step keeps it. Arrays are used
// from index 1 like the scheme's; pictures are shared with the scheme.
struct TSnapshot {
    uint8_t FloorCount = 1;
    uint8_t ActiveFloor = 1;
    bool DifferentArrivalTimes = false;
    bool AccumulationTime = false;
    std::vector<TNodeData> Nodes;
    std::vector<TAreaData> Areas;
    std::vector<TBackground> Backgrounds; // [1..FloorCount]

    bool operator==(const TSnapshot&) const = default;
};

// The undo history (model/undo.h): the states before the last changes and
// the states undone since, 50 in all at most.
struct TUndoStore {
    std::vector<TSnapshot> Undo; // oldest first
    std::vector<TSnapshot> Redo; // the latest undone last
};

struct TPipeLine {
    TPipeLine();
    TPipeLine(const TPipeLine&) = delete;
    TPipeLine& operator=(const TPipeLine&) = delete;
    TPipeLine(TPipeLine&&) noexcept = default;
    TPipeLine& operator=(TPipeLine&&) noexcept = default;

    uint8_t ActiveFloor = 1;
    uint8_t FloorCount = 1;
    QString FileName;
    std::vector<TNode> Nodes;
    std::vector<TArea> Areas;
    std::vector<TNode> ClipNodes;
    std::vector<TArea> ClipAreas;
    int32_t ClipOriginX = 0;
    int32_t ClipOriginY = 0;
    std::vector<TReport> Reports;
    uint8_t EditMode = ModeNone;
    bool SnapToGrid = true;
    int32_t AreaStartNode = 0;
    int32_t AnchorX = 0;
    int32_t AnchorY = 0;
    int32_t DragState = 0;
    // The drag under way has recorded its undo step (at its first move).
    bool DragRecorded = false;
    int32_t MouseX = 0;
    int32_t MouseY = 0;
    uint8_t CursorMode = ModeNone;
    bool ShowNumbers = true;
    bool DocumentOpen = false;
    bool RubberBand = false;
    TProgramSettings Settings;
    bool Modified = false;
    std::array<TBackground, MaxFloors + 1> Backgrounds; // [1..255]

    // Results of the last calculation run, kept for the report writers.
    std::vector<long double> ExitTimes; // [0] is a placeholder 0
    long double DesignTime = 0;

    TUndoStore UndoStore;

    // Counts the changes of the document: every edit, undo and redo, New and
    // every plan read. What was worked out from one state of the document
    // (the results shown on the plan) keeps the count it belongs to.
    uint64_t Revision = 0;

    // Told about model events (model/schemehost.h); null in tests and the
    // command line.
    SchemeHost* Host = nullptr;
};

int NodeCount(const TPipeLine& s);
int AreaCount(const TPipeLine& s);
// 1..NodeCount, 1..AreaCount.
bool IsNodeIndex(const TPipeLine& s, int index);
bool IsAreaIndex(const TPipeLine& s, int index);

// Stores the flag and tells the host.
void SetModified(TPipeLine& s, bool flag);
// Tells the host that the document or the view state changed.
void NotifyChanged(TPipeLine& s);
void NotifyFloorsChanged(TPipeLine& s);

// The model part of the New command: an empty document of one floor, no
// pictures, no results, no undo history, "Новый" as file name, modified.
// Tells the host documentReplaced().
void ResetScheme(TPipeLine& s);
// The same without telling anyone, for code that fills the document next.
void ClearDocument(TPipeLine& s);

// Plain changes: they neither record an undo step nor mark the scheme
// modified nor tell the host. Document changes go through model/edits.h.

// Appends a node of `kind` at exactly (x, y) on the active floor, emphasised
// as just added; returns its index.
int AppendNode(TPipeLine& s, uint8_t kind, int x, int y);
// Appends an area on the active floor, emphasised; returns its index.
int AppendArea(TPipeLine& s, int node1, int node2, double length, double width, uint8_t pathType);
void RemoveArea(TPipeLine& s, int index);
// Removes the node, every area that touches it, and renumbers the rest.
void RemoveNode(TPipeLine& s, int index);
// Removes the nodes with gone[i] set (one flag per element of Nodes), every
// area touching one of them, renumbers the rest and a pending area start.
void RemoveNodes(TPipeLine& s, const std::vector<bool>& gone);
// Pulls every node into an image of `size` (the canvas does this before it
// paints): X < 0 becomes 5, X > width becomes width - 10, Y likewise.
void ClampNodes(TPipeLine& s, QSize size);

// Queries.
// The first node of the active floor whose hit box holds (x, y), or 0.
int NodeAtMouse(const TPipeLine& s, int x, int y);
// The first area with an end on the active floor whose line passes (x, y),
// or 0; 0 whenever a node is there.
int AreaAtMouse(const TPipeLine& s, int x, int y);
bool AreaExists(const TPipeLine& s, int a, int b);
bool CanJoin(const TPipeLine& s, int a, int b);
// An area may join a and b: two different nodes, not yet joined, not two
// entries or two exits.
bool CanAddArea(const TPipeLine& s, int a, int b);
// A flow is born on an area that touches an entry: its density divides by
// the area's length.
bool StartsFlow(const TPipeLine& s, const TArea& area);

QString NodeLabel(const TPipeLine& s, int index);
QString AreaLabel(const TPipeLine& s, const TArea& area);
QString MobilityText(const TNode& node);
double RoundTo3(double x);

// (v div 5) * 5 + 2, div truncating toward zero: the 5-pixel grid.
int SnapCoordinate(int v);
