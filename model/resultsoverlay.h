#pragma once
// The results of a calculation as the plan shows them over the scheme:
// worked out once after the run (report/planresults.h), then only read by
// the drawing and the hints.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct TResultsLabels;

// The worst that happened on an area, in rising order.
enum class TAreaState : uint8_t {
    None,         // no flow passed the area
    Free,         // every flow moved freely
    NearCapacity, // a flow came within 10 % of the largest intensity the path carries
    Congested,    // more arrived than the path carries: a delay
};

struct TAreaResult {
    TAreaState State = TAreaState::None;
    // On the path of the flow that reaches the design exit last.
    bool Critical = false;
    QString TimeText;  // "t = 0,3 мин."
    QString DelayText; // "задержка 0,1 мин." when congested, else empty
    // The area's records, one line each, for the hint.
    QString Hint;
};

struct TExitResult {
    // "T = 2,35 мин.": the latest arrival at the exit; empty for a node that
    // is no exit or that no flow reached.
    QString Label;
};

struct TResultsOverlay {
    // TPipeLine::Revision of the document these results belong to; the
    // drawing shows them only while the document is still that.
    uint64_t Revision = 0;
    std::vector<TAreaResult> Areas; // [1..AreaCount]
    std::vector<TExitResult> Exits; // [1..NodeCount]
    // The exit whose latest arrival is the design evacuation time; 0 when no
    // flow reached any exit.
    int DesignExit = 0;

    // Where the drawing put the labels last (model/draw.cpp), kept with the
    // results they were placed for; the drawing fills it in.
    mutable std::shared_ptr<TResultsLabels> Labels;
};
