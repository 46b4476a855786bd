/*
 * Turns the drawn distance between an area's end nodes into a fixed-point integer and scales the
 * areas against a reference area whose length is known, either one target or a filtered set of
 * areas.
 */
#include "model/scalelengths.h"

#include <cmath>

int64_t DrawnLength(const TPipeLine& s, const TArea& area) {
    if (!IsNodeIndex(s, area.Node1) || !IsNodeIndex(s, area.Node2)) return 0;
    const TNode& a = s.Nodes[static_cast<size_t>(area.Node1)];
    const TNode& b = s.Nodes[static_cast<size_t>(area.Node2)];
    const double dx = static_cast<double>(a.X) - b.X, dy = static_cast<double>(a.Y) - b.Y;
    // Example: ends at (0,0) and (3,4) lie 5 pixels apart, stored as 50000.
    return static_cast<int64_t>(std::nearbyint(std::sqrt(dx * dx + dy * dy) * 10000));
}

std::optional<std::vector<TAreaLength>> ScaledLengths(const TPipeLine& s, const TScaleRequest& r) {
    if (!IsAreaIndex(s, r.Reference)) return std::nullopt;
    const TArea& reference = s.Areas[static_cast<size_t>(r.Reference)];
    const int64_t dr = DrawnLength(s, reference);
    // Coincident reference ends would divide by zero.
    if (dr == 0) return std::nullopt;

    auto scaled = [&](int index) {
        // Example: a drawn 25000 against a reference drawn 50000 with length 12 gives 0,5 × 12 =
        // 6.
        const double q = static_cast<double>(DrawnLength(s, s.Areas[static_cast<size_t>(index)])) /
                         static_cast<double>(dr);
        return TAreaLength{index, RoundTo3(q * reference.Length)};
    };
    std::vector<TAreaLength> lengths;
    if (r.Which == TScaleRequest::One) {
        if (IsAreaIndex(s, r.Target)) lengths.push_back(scaled(r.Target));
        return lengths;
    }
    for (int i = 1; i <= AreaCount(s); ++i) {
        const TArea& a = s.Areas[static_cast<size_t>(i)];
        if (i == r.Reference) continue;
        // The bounds check also skips any path type past the array, such as a ramp.
        if (a.PathType >= r.PathTypes.size() || !r.PathTypes[a.PathType]) continue;
        if (r.Which == TScaleRequest::AllWithZeroLength && a.Length != 0) continue;
        if (r.ActiveFloorOnly && a.Floor != s.ActiveFloor) continue;
        lengths.push_back(scaled(i));
    }
    return lengths;
}
