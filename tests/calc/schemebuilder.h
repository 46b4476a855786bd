#pragma once
// Small schemes for the calculation tests, written as lists of nodes and areas.

#include "model/scheme.h"

#include <initializer_list>

struct TestNode {
    uint8_t Kind;
    int People = 0;
    double ProjArea = 0.1;
    uint8_t Mobility = 0;
    const char16_t* Number = nullptr; // manual number; the index when null
};

struct TestArea {
    int Node1;
    int Node2;
    double Length = 10;
    double Width = 1;
    uint8_t PathType = PathHorizontal;
};

constexpr uint8_t E = KindEntry;
constexpr uint8_t X = KindExit;
constexpr uint8_t N = KindNode;

TPipeLine BuildScheme(std::initializer_list<TestNode> nodes, std::initializer_list<TestArea> areas,
                      int precision = 2);

// Puts flows at a node by hand, as an earlier area would have left them.
struct TestArrival {
    double Flow;
    double People;
    double ProjArea;
    double Intensity;
    double Width;
    double TotalTime;
    uint8_t Mobility = 0;
};
void SeedArrivals(TPipeLine& s, int node, std::initializer_list<TestArrival> arrivals);
