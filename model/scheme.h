#pragma once
// The scheme record: floors, nodes, areas, background pictures, editor state,
// settings and the results of the last calculation. Arrays are used from
// index 1; element 0 exists and is never used, so a count is size() - 1.

#include "model/settings.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class SchemeHost;
struct TUndoStore;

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

struct TNode {
    int32_t X = 0;
    int32_t Y = 0;
    uint8_t Kind = 0;
    uint8_t Floor = 0;
    int32_t People = 0;
    uint8_t Mobility = 0;
    double ProjArea = 0;
    QString Number;
    int32_t CopySource = 0;
    bool Hover = false;
    int32_t ArrivalCount = 0;
    bool Selected = false;
    // Per-arrival results, [1..]; grows on demand and keeps old contents when
    // ArrivalCount is set back, as the calculation expects.
    std::vector<TArrival> Arr;
    int32_t SavedX = 0;
    int32_t SavedY = 0;

    // Arrival k (1-based), growing the storage when needed.
    TArrival& arrival(int k) {
        if (Arr.size() <= static_cast<size_t>(k)) Arr.resize(static_cast<size_t>(k) + 1);
        return Arr[static_cast<size_t>(k)];
    }
};

struct TArea {
    int32_t Node1 = 0;
    int32_t Node2 = 0;
    uint8_t Floor = 0;
    double Length = 0;
    double Width = 0;
    uint8_t PathType = 0;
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

struct TPipeLine {
    TPipeLine();
    ~TPipeLine();
    TPipeLine(const TPipeLine&) = delete;
    TPipeLine& operator=(const TPipeLine&) = delete;
    TPipeLine(TPipeLine&&) noexcept;
    TPipeLine& operator=(TPipeLine&&) noexcept;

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

    // The undo store (50 snapshots of the document part).
    std::unique_ptr<TUndoStore> UndoStore;

    // Observer for redraws and status updates; null in tests and the command line.
    SchemeHost* Host = nullptr;
};

int NodeCount(const TPipeLine& s);
int AreaCount(const TPipeLine& s);

void SetModified(TPipeLine& s, bool flag);

// Appends a node of `kind` at the mouse position on the active floor (snapshot first).
void AddNode(TPipeLine& s, uint8_t kind);
// Appends an area (snapshot first).
void AddArea(TPipeLine& s, int node1, int node2, double length, double width, uint8_t pathType);
void DeleteArea(TPipeLine& s, int index);
void DeleteNode(TPipeLine& s, int index);
// Deletes the nodes with gone[i] set (gone has one flag per element of Nodes),
// every area touching one of them, renumbers the rest and a pending area
// start. No snapshot, no redraw.
void RemoveNodes(TPipeLine& s, const std::vector<bool>& gone);
// 1..NodeCount.
bool IsNodeIndex(const TPipeLine& s, int index);

int NodeAtMouse(const TPipeLine& s);
int AreaAtMouse(const TPipeLine& s);
bool AreaExists(const TPipeLine& s, int a, int b);
bool CanJoin(const TPipeLine& s, int a, int b);
// A flow is born on an area that touches an entry: its density divides by
// the area's length.
bool StartsFlow(const TPipeLine& s, const TArea& area);

QString NodeLabel(const TPipeLine& s, int index);
QString AreaLabel(const TPipeLine& s, const TArea& area);
QString MobilityText(const TNode& node);
double RoundTo3(double x);

// The model part of the New command: empty document, one floor, no pictures,
// no results, undo store reset, "Новый" as file name, modified.
void ResetScheme(TPipeLine& s);

// (v div 5) * 5 + 2, div truncating toward zero: the 5-pixel grid.
int SnapCoordinate(int v);

// Redraw request through the host, when there is one.
void Redraw(TPipeLine& s);
