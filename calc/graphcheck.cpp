#include "calc/graphcheck.h"

#include "calc/incidence.h"
#include "calc/movement.h"
#include "model/inputcheck.h"

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const TNode& NodeAt(const TPipeLine& s, int i) {
    return s.Nodes[static_cast<size_t>(i)];
}
const TArea& AreaAt(const TPipeLine& s, int i) {
    return s.Areas[static_cast<size_t>(i)];
}

// The walk from the exits that finds loops and second exits. Recursion would
// follow the length of a path, so the walk keeps its own stack; the visiting
// and message order stay those of the recursive form: children in area
// order, the second-exit message after the children.
class TExitWalk {
public:
    TExitWalk(const TPipeLine& s, const TIncidence& inc, QString& text)
        : m_s(s), m_inc(inc), m_text(text),
          m_visited(static_cast<size_t>(NodeCount(s)) + 1, false) {}

    void clearVisited() {
        for (int n : m_flagged)
            m_visited[static_cast<size_t>(n)] = false;
        m_flagged.clear();
    }

    void walk(int area, int from) {
        enter(area, from);
        while (!m_stack.empty()) {
            Frame& f = m_stack.back();
            const auto next = m_inc.areasOf(f.to);
            while (f.pos < next.size() && next[f.pos] == f.area)
                ++f.pos;
            if (f.pos < next.size()) {
                const int j = next[f.pos++];
                enter(j, f.to);
                continue;
            }
            const int to = f.to;
            m_stack.pop_back();
            if (NodeAt(m_s, to).Kind == KindExit)
                m_text +=
                    u"Ошибка: Ошибка схемы, на одном связанном графе не допускается наличие двух выходов (Узел №"_s +
                    NodeLabel(m_s, to) + u");\r\n"_s;
        }
    }

private:
    struct Frame {
        int area;
        int to;
        size_t pos;
    };

    void enter(int area, int from) {
        const int to = OtherEnd(AreaAt(m_s, area), from);
        if (m_visited[static_cast<size_t>(to)]) {
            m_text += u"Ошибка: Ошибка схемы, обнаружено зацикливание потока в узле №"_s +
                      NodeLabel(m_s, to) + u";\r\n"_s;
            return;
        }
        // The node the walk comes from is flagged, not the one it goes to.
        if (!m_visited[static_cast<size_t>(from)]) {
            m_visited[static_cast<size_t>(from)] = true;
            m_flagged.push_back(from);
        }
        m_stack.push_back({area, to, 0});
    }

    const TPipeLine& m_s;
    const TIncidence& m_inc;
    QString& m_text;
    std::vector<bool> m_visited;
    std::vector<int> m_flagged; // flagged since the last clear, to clear cheaply
    std::vector<Frame> m_stack;
};

// The connected groups of nodes, joined area by area (union-find with path
// halving: no recursion, nearly constant work per area).
class TGroups {
public:
    explicit TGroups(int nodes) : m_up(static_cast<size_t>(nodes) + 1) {
        for (size_t n = 0; n < m_up.size(); ++n)
            m_up[n] = static_cast<int>(n);
    }
    int root(int n) {
        while (m_up[static_cast<size_t>(n)] != n) {
            int& up = m_up[static_cast<size_t>(n)];
            up = m_up[static_cast<size_t>(up)];
            n = up;
        }
        return n;
    }
    void join(int a, int b) {
        const int ra = root(a), rb = root(b);
        if (ra != rb) m_up[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
    }

private:
    std::vector<int> m_up;
};

// Every entry must reach an exit: the calculation starts only from exits, so
// the people of an entry in a group without one would silently drop out of
// the result. Groups of plain nodes only hold no people and stay allowed.
void CheckEntriesReachExits(const TPipeLine& s, TGroups& groups, QString& text) {
    const int nodes = NodeCount(s);
    std::vector<char> hasExit(static_cast<size_t>(nodes) + 1, 0);
    std::vector<int> entries;
    for (int n = 1; n <= nodes; ++n) {
        const uint8_t kind = NodeAt(s, n).Kind;
        if (kind == KindExit)
            hasExit[static_cast<size_t>(groups.root(n))] = 1;
        else if (kind == KindEntry)
            entries.push_back(n);
    }
    for (int n : entries) {
        if (!hasExit[static_cast<size_t>(groups.root(n))])
            text += u"Ошибка: Вход №"_s + NodeLabel(s, n) + u" не связан ни с одним выходом;\r\n"_s;
    }
}

// M4 has no movement data for stairs. A flow starts at the upstream end of an
// area that touches an entry and takes that node's group; refuse every M4
// start whose way to the exit contains stairs. Runs only on a sound forest.
void CheckM4Stairs(const TPipeLine& s, const TIncidence& inc, QString& text) {
    if (std::none_of(s.Nodes.begin() + 1, s.Nodes.end(),
                     [](const TNode& n) { return n.Mobility == MobilityM4; }))
        return;
    const int nodes = NodeCount(s);
    std::vector<int> down(static_cast<size_t>(nodes) + 1, 0);   // area towards the exit
    std::vector<int> stairs(static_cast<size_t>(nodes) + 1, 0); // first stairs area on the way out
    std::vector<std::pair<int, int>> stack;                     // (area, downstream node)
    for (int i = 1; i <= AreaCount(s); ++i) {
        const TArea& a = AreaAt(s, i);
        const int exit = ExitEnd(s, a);
        if (exit == 0) continue;
        stack.assign(1, {i, exit});
        while (!stack.empty()) {
            const auto [area, d] = stack.back();
            stack.pop_back();
            const int u = OtherEnd(AreaAt(s, area), d);
            down[static_cast<size_t>(u)] = area;
            stairs[static_cast<size_t>(u)] = MobilityHasNoData(AreaAt(s, area).PathType, MobilityM4)
                                                 ? area
                                                 : stairs[static_cast<size_t>(d)];
            for (int j : inc.areasOf(u))
                if (j != area) stack.emplace_back(j, u);
        }
    }
    for (int x = 1; x <= nodes; ++x) {
        const TNode& node = NodeAt(s, x);
        const int area = down[static_cast<size_t>(x)];
        if (node.Mobility != MobilityM4 || area == 0) continue;
        const bool startsFlow =
            node.Kind == KindEntry || NodeAt(s, OtherEnd(AreaAt(s, area), x)).Kind == KindEntry;
        const int hit = stairs[static_cast<size_t>(x)];
        if (!startsFlow || hit == 0) continue;
        text += u"Ошибка: Группа мобильности М4 "_s +
                (node.Kind == KindEntry ? u"со входа №"_s : u"из узла №"_s) + NodeLabel(s, x) +
                u" не может двигаться по лестнице на участке №"_s + AreaLabel(s, AreaAt(s, hit)) +
                u";\r\n"_s;
    }
}

} // namespace

QString CheckScheme(const TPipeLine& s) {
    QString text;
    CheckInputData(s, text);
    const qsizetype inputLength = text.size();
    const int areas = AreaCount(s);
    if (areas == 0) text += u"Ошибка: Не найдено ни одного участка;\r\n"_s;

    const TIncidence inc(s);
    TGroups groups(NodeCount(s));
    for (int i = 1; i <= areas; ++i) {
        const TArea& a = AreaAt(s, i);
        groups.join(a.Node1, a.Node2); // for the entry check, while the area is at hand
        for (int n : {a.Node1, a.Node2}) {
            if (NodeAt(s, n).Kind == KindNode && inc.areasOf(n).size() == 1)
                text += u"Ошибка: Участок №"_s + AreaLabel(s, a) +
                        u" не должен прерываться узлом №"_s + NodeLabel(s, n) + u";\r\n"_s;
        }
    }

    TExitWalk walk(s, inc, text);
    for (int i = 1; i <= areas; ++i) {
        const TArea& a = AreaAt(s, i);
        if (NodeAt(s, a.Node1).Kind == KindExit) {
            // Deliberately keeps the flags of the walks before it.
            walk.walk(i, a.Node1);
        } else if (NodeAt(s, a.Node2).Kind == KindExit) {
            walk.clearVisited();
            walk.walk(i, a.Node2);
        }
    }
    // Without areas every entry would be named after the one message above.
    if (areas > 0) CheckEntriesReachExits(s, groups, text);

    if (text.size() == inputLength) CheckM4Stairs(s, inc, text);
    return text;
}
