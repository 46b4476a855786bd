/*
 * Generates schemes for benchmarks from a seed, so the same shape gives the same scheme. TBuilder
 * draws from the xorshift TRandom to append nodes and areas with random kinds, people, path types
 * and sizes. GenerateTrees grows one tree per exit, area by area from the exit upstream.
 * GenerateCorridor lays a straight row with fixed values.
 */
#include "bench/schemegen.h"

#include <algorithm>
#include <vector>

namespace {

// A small deterministic generator, the same on every platform.
class TRandom {
public:
    explicit TRandom(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
    // One of 10001 evenly spaced values, with lo and hi both included.
    double between(double lo, double hi) { return lo + (hi - lo) * (next() % 10001) / 10000.0; }

private:
    uint32_t m_state;
};

class TBuilder {
public:
    TBuilder(TPipeLine& s, TRandom& rnd, bool mobility)
        : m_s(s), m_rnd(rnd), m_mobility(mobility) {}

    int addNode(uint8_t kind) {
        TNode& n = m_s.Nodes.emplace_back();
        n.Kind = kind;
        n.Floor = 1;
        n.ProjArea = 0.1;
        n.Number = DefaultNumber();
        if (kind == KindEntry) {
            n.People = 1 + m_rnd.below(80);
            const double areas[] = {0.1, 0.1, 0.125, 0.35};
            n.ProjArea = areas[m_rnd.below(4)];
            if (m_mobility && m_rnd.below(4) == 0)
                n.Mobility = static_cast<uint8_t>(1 + m_rnd.below(2));
        }
        // The count after the append serves as the new node's number.
        return NodeCount(m_s);
    }

    // An area from `up` towards `down`, in either drawing direction.
    void addArea(int up, int down, bool leavesEntry) {
        TArea& a = m_s.Areas.emplace_back();
        const bool flip = m_rnd.below(2) == 0;
        a.Node1 = flip ? down : up;
        a.Node2 = flip ? up : down;
        a.Floor = 1;
        // Out of 20: 12 horizontal, 4 doorways, 2 stairs down, 1 stairs up, 1 ramp down.
        const int pick = m_rnd.below(20);
        // M2 and M3 have stairs data; only M4 does not, and no entry is M4.
        a.PathType = pick < 12   ? PathHorizontal
                     : pick < 16 ? PathDoorway
                     : pick < 18 ? PathStairsDown
                     : pick < 19 ? PathStairsUp
                                 : PathRampDown;
        a.Width = m_rnd.between(0.8, 3.0);
        if (a.PathType == PathDoorway)
            a.Length = leavesEntry || m_rnd.below(2) ? m_rnd.between(0.5, 2) : 0;
        else
            a.Length = m_rnd.between(2, 40);
    }

private:
    TPipeLine& m_s;
    TRandom& m_rnd;
    bool m_mobility;
};

} // namespace

TPipeLine GenerateTrees(const TSchemeShape& shape) {
    TPipeLine s;
    TRandom rnd(shape.Seed);
    TBuilder b(s, rnd, shape.Mobility);
    int left = shape.Areas;
    while (left > 0) {
        const int budget = std::min(left, shape.AreasPerExit);
        const int exit = b.addNode(KindExit);
        std::vector<int> joints{exit}; // nodes that flows may reach: the exit and plain nodes
        std::vector<int> children{0};  // per joint: areas hanging from it
        int used = 0;
        int childless = 0; // plain nodes still waiting for an upstream area
        auto attach = [&](size_t parent) {
            // A plain node that gets its first upstream area no longer needs its reserved entry.
            if (joints[parent] != exit && children[parent] == 0) --childless;
            ++children[parent];
            ++used;
        };
        // Each childless plain node will still take one entry: keep room for it.
        while (used + childless < budget) {
            // Mostly grow from the newest nodes, so paths get long.
            const size_t parent =
                rnd.below(10) < 7 && joints.size() > 5
                    ? joints.size() - 1 - static_cast<size_t>(rnd.below(5))
                    : static_cast<size_t>(rnd.below(static_cast<int>(joints.size())));
            // A plain node costs its own area plus the entry reserved for it, hence the +2.
            // Example with budget 3: a plain node makes used 1, childless 1. An entry on it makes
            // 2 and 0, and a last entry ends the loop at 3.
            const bool plain = used + childless + 2 <= budget && rnd.below(100) < 45;
            attach(parent);
            if (plain) {
                const int n = b.addNode(KindNode);
                b.addArea(n, joints[parent], false);
                joints.push_back(n);
                children.push_back(0);
                ++childless;
            } else {
                b.addArea(b.addNode(KindEntry), joints[parent], true);
            }
        }
        // Joint 0 is the exit, which always has an area because the first pass can only attach to
        // it.
        for (size_t j = 1; j < joints.size(); ++j) {
            if (children[j] != 0) continue;
            b.addArea(b.addNode(KindEntry), joints[j], true);
            ++used;
        }
        // No step overshoots the budget, so used equals budget here and the scheme gets exactly
        // shape.Areas areas.
        left -= used;
    }
    return s;
}

TPipeLine GenerateCorridor(int areas) {
    TPipeLine s;
    // Element 0 of both vectors stays default, so nodes and areas are numbered from 1.
    s.Nodes.resize(static_cast<size_t>(areas) + 2);
    s.Areas.resize(static_cast<size_t>(areas) + 1);
    for (int i = 1; i <= areas + 1; ++i) {
        TNode& n = s.Nodes[static_cast<size_t>(i)];
        n.Kind = i == 1 ? KindEntry : i == areas + 1 ? KindExit : KindNode;
        n.Floor = 1;
        n.People = i == 1 ? 60 : 0;
        n.ProjArea = 0.1;
        n.Number = DefaultNumber();
        // The nodes sit on a grid 500 wide with spacing 5: node 501 lands at X 15, Y 15.
        n.X = 10 + (i % 500) * 5;
        n.Y = 10 + (i / 500) * 5;
    }
    for (int i = 1; i <= areas; ++i) {
        TArea& a = s.Areas[static_cast<size_t>(i)];
        a.Node1 = i;
        a.Node2 = i + 1;
        a.Floor = 1;
        a.Length = 2.5;
        a.Width = 1.2;
        a.PathType = i % 10 == 0 ? PathDoorway : PathHorizontal;
    }
    return s;
}
