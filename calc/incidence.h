#pragma once
// For every node, the areas that touch it, in area index order. Built once per
// check or run so that walking the graph never scans all areas per node.

#include "model/scheme.h"

#include <span>
#include <vector>

class TIncidence {
public:
    explicit TIncidence(const TPipeLine& s);

    // Areas with `node` as Node1 or Node2, ascending; an area that joins a
    // node to itself is listed once.
    std::span<const int> areasOf(int node) const {
        const auto b = m_start[static_cast<size_t>(node)];
        const auto e = m_start[static_cast<size_t>(node) + 1];
        return {m_areas.data() + b, e - b};
    }

private:
    std::vector<size_t> m_start; // [node] .. [node + 1] in m_areas
    std::vector<int> m_areas;
};

// The end of `area` that is not `from` (Node1 when `from` is Node2).
inline int OtherEnd(const TArea& area, int from) {
    return from == area.Node2 ? area.Node1 : area.Node2;
}

// The exit end of `area` the calculation starts from: Node1 when it is an
// exit, else Node2 when it is one, else 0.
inline int ExitEnd(const TPipeLine& s, const TArea& area) {
    if (s.Nodes[static_cast<size_t>(area.Node1)].Kind == KindExit) return area.Node1;
    if (s.Nodes[static_cast<size_t>(area.Node2)].Kind == KindExit) return area.Node2;
    return 0;
}
