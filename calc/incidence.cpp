/*
 * Builds, by a counting sort, one flat list of area indices with a slice for each node.
 */
#include "calc/incidence.h"

TIncidence::TIncidence(const TPipeLine& s) : m_start(static_cast<size_t>(NodeCount(s)) + 2, 0) {
    // Counting sort by node; filling in area order keeps every list ascending.
    const int areas = AreaCount(s);
    for (int i = 1; i <= areas; ++i) {
        const TArea& a = s.Areas[static_cast<size_t>(i)];
        ++m_start[static_cast<size_t>(a.Node1) + 1];
        if (a.Node2 != a.Node1) ++m_start[static_cast<size_t>(a.Node2) + 1];
    }
    // Example: one area joining nodes 1 and 2 leaves counts 0, 0, 1, 1, summed to 0, 0, 1, 2, so
    // node 1 owns m_areas[0..1) and node 2 owns m_areas[1..2).
    for (size_t n = 1; n < m_start.size(); ++n)
        m_start[n] += m_start[n - 1];
    m_areas.resize(m_start.back());
    std::vector<size_t> next(m_start.begin(), m_start.end() - 1);
    for (int i = 1; i <= areas; ++i) {
        const TArea& a = s.Areas[static_cast<size_t>(i)];
        m_areas[next[static_cast<size_t>(a.Node1)]++] = i;
        if (a.Node2 != a.Node1) m_areas[next[static_cast<size_t>(a.Node2)]++] = i;
    }
}
