/*
 * Builds small schemes for the calculation tests from initializer lists. BuildScheme appends one
 * node per TestNode and one area per TestArea, in list order, to a fresh TPipeLine with the given
 * precision, all on floor 1. SeedArrivals then puts a node's arrivals in place by hand, replacing
 * any it already held.
 */
#include "tests/calc/schemebuilder.h"

TPipeLine BuildScheme(std::initializer_list<TestNode> nodes, std::initializer_list<TestArea> areas,
                      int precision) {
    TPipeLine s;
    s.Settings.Precision = static_cast<uint8_t>(precision);
    for (const TestNode& t : nodes) {
        TNode& n = s.Nodes.emplace_back();
        n.Kind = t.Kind;
        n.Floor = 1;
        n.People = t.People;
        n.ProjArea = t.ProjArea;
        n.Mobility = t.Mobility;
        // A null Number falls back to DefaultNumber(), the index-based label.
        n.Number = t.Number ? QString::fromUtf16(t.Number) : DefaultNumber();
    }
    for (const TestArea& t : areas) {
        TArea& a = s.Areas.emplace_back();
        a.Node1 = t.Node1;
        a.Node2 = t.Node2;
        a.Floor = 1;
        a.Length = t.Length;
        a.Width = t.Width;
        a.PathType = t.PathType;
    }
    return s;
}

void SeedArrivals(TPipeLine& s, int node, std::initializer_list<TestArrival> arrivals) {
    TNode& n = s.Nodes[static_cast<size_t>(node)];
    // The count is reset first, so seeding replaces earlier arrivals instead of appending; the
    // pre-increment fills slots from 1.
    n.ArrivalCount = 0;
    for (const TestArrival& t : arrivals) {
        TArrival& a = n.arrival(++n.ArrivalCount);
        // Resets the whole slot so that fields not set below keep nothing from an earlier run.
        a = TArrival{};
        a.ArrFlow = t.Flow;
        a.ArrPeople = t.People;
        a.ArrProjArea = t.ProjArea;
        a.ArrIntensity = t.Intensity;
        a.ArrWidth = t.Width;
        a.ArrTotalTime = t.TotalTime;
        a.ArrMobility = t.Mobility;
    }
}
