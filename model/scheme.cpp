/*
 * Basic operations on the scheme record, whose arrays are used from index 1: counts and index
 * checks, notifying the host, appending and removing nodes and areas, hit tests for the mouse,
 * labels, rounding and clearing the document. Removals renumber the surviving areas and a pending
 * area start in the same call, so they keep pointing at the right nodes. Only SetModified,
 * NotifyChanged, NotifyFloorsChanged and ResetScheme reach the host, and only when one is
 * installed; ClearDocument sets Modified itself without telling anyone.
 */
#include "model/scheme.h"

#include "model/schemehost.h"

#include <cmath>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

QString DefaultNumber() {
    return u"<По умолчанию>"_s;
}

QString NewFileName() {
    return u"Новый"_s;
}

// Both arrays start with the unused element 0, so both counts start at 0.
TPipeLine::TPipeLine() : FileName(NewFileName()), Nodes(1), Areas(1) {}

int NodeCount(const TPipeLine& s) {
    return static_cast<int>(s.Nodes.size()) - 1;
}
int AreaCount(const TPipeLine& s) {
    return static_cast<int>(s.Areas.size()) - 1;
}

bool IsNodeIndex(const TPipeLine& s, int index) {
    return index >= 1 && index <= NodeCount(s);
}

bool IsAreaIndex(const TPipeLine& s, int index) {
    return index >= 1 && index <= AreaCount(s);
}

void SetModified(TPipeLine& s, bool flag) {
    s.Modified = flag;
    if (s.Host) s.Host->modifiedChanged(flag);
}

void NotifyChanged(TPipeLine& s) {
    if (s.Host) s.Host->changed();
}

void NotifyFloorsChanged(TPipeLine& s) {
    if (s.Host) s.Host->floorsChanged();
}

int SnapCoordinate(int v) {
    // Examples: 13 gives 10 + 2 = 12; -7 gives -1 × 5 + 2 = -3, since the division truncates
    // toward zero.
    return (v / 5) * 5 + 2;
}

int AppendNode(TPipeLine& s, uint8_t kind, int x, int y) {
    TNode n;
    n.Kind = kind;
    n.People = 0;
    n.Mobility = MobilityNone;
    n.ProjArea = 0.1;
    n.ArrivalCount = 0;
    n.Number = DefaultNumber();
    n.Floor = s.ActiveFloor;
    n.X = n.SavedX = x;
    n.Y = n.SavedY = y;
    n.Hover = true;
    s.Nodes.push_back(std::move(n));
    // The new node is the last element, so its index equals the new count.
    return NodeCount(s);
}

int AppendArea(TPipeLine& s, int node1, int node2, double length, double width, uint8_t pathType) {
    TArea a;
    a.Node1 = node1;
    a.Node2 = node2;
    a.Length = length;
    a.Width = width;
    a.PathType = pathType;
    a.Hover = true;
    a.Selected = false;
    a.Floor = s.ActiveFloor;
    s.Areas.push_back(a);
    return AreaCount(s);
}

void RemoveArea(TPipeLine& s, int index) {
    if (!IsAreaIndex(s, index)) return;
    // Every later area moves down one index.
    s.Areas.erase(s.Areas.begin() + index);
}

void RemoveNodes(TPipeLine& s, const std::vector<bool>& gone) {
    // Deleting the nodes one at a time, each deletion renumbering the rest,
    // comes to this single pass: the survivors keep their order, and every
    // node index drops by the number of deleted nodes before it.
    const int nodes = NodeCount(s);
    // An entry stays 0 for a deleted node. Example: four nodes with node 2 gone map 1 to 1, 3 to 2
    // and 4 to 3.
    std::vector<int> newIndex(static_cast<size_t>(nodes) + 1, 0);
    int kept = 0;
    for (int i = 1; i <= nodes; ++i)
        if (!gone[static_cast<size_t>(i)]) newIndex[static_cast<size_t>(i)] = ++kept;
    // False when `end` named a deleted node.
    auto renumber = [&](int32_t& end) {
        // This runs while Nodes still has its old size, so IsNodeIndex checks against the old
        // numbering; the nodes are compacted only afterwards.
        if (!IsNodeIndex(s, end)) return true; // not a node: left as it is
        end = newIndex[static_cast<size_t>(end)];
        return end != 0;
    };

    size_t out = 1;
    for (size_t i = 1; i < s.Areas.size(); ++i) {
        TArea a = s.Areas[i];
        // An area with either end deleted is dropped; the survivors are compacted in place from
        // index 1.
        if (!renumber(a.Node1) || !renumber(a.Node2)) continue;
        s.Areas[out++] = a;
    }
    s.Areas.resize(out);

    // An area being drawn follows its start node, or is dropped with it.
    if (s.AreaStartNode != 0 && !renumber(s.AreaStartNode)) s.AreaStartNode = 0;

    out = 1;
    for (size_t i = 1; i < s.Nodes.size(); ++i) {
        if (gone[i]) continue;
        if (out != i) s.Nodes[out] = std::move(s.Nodes[i]);
        ++out;
    }
    s.Nodes.resize(out);
}

void RemoveNode(TPipeLine& s, int n) {
    if (!IsNodeIndex(s, n)) return;
    // One flag per element of Nodes, element 0 included, since RemoveNodes reads it by old node
    // index.
    std::vector<bool> gone(s.Nodes.size(), false);
    gone[static_cast<size_t>(n)] = true;
    RemoveNodes(s, gone);
}

void ClampNodes(TPipeLine& s, QSize size) {
    for (size_t i = 1; i < s.Nodes.size(); ++i) {
        TNode& n = s.Nodes[i];
        if (n.X < 0) n.X = 5;
        if (n.Y < 0) n.Y = 5;
        // An X that was negative is already 5 here, so it moves again only when the width is below
        // 5.
        if (n.X > size.width()) n.X = size.width() - 10;
        if (n.Y > size.height()) n.Y = size.height() - 10;
    }
}

int NodeAtMouse(const TPipeLine& s, int x, int y) {
    const int size = s.Settings.NodeSize;
    // The box reaches from h + 2 left of the node to size - h + 2 right of it: with NodeSize 10,
    // any x from X - 7 to X + 7 hits, and y likewise.
    const int h = size / 2;
    for (int i = 1; i <= NodeCount(s); ++i) {
        const TNode& node = s.Nodes[static_cast<size_t>(i)];
        if (node.Floor != s.ActiveFloor) continue;
        // Wide: a node read from a file may lie anywhere until it is drawn.
        const long long dx = static_cast<long long>(x) - node.X + h;
        const long long dy = static_cast<long long>(y) - node.Y + h;
        if (dx >= -2 && dx < size + 3 && dy >= -2 && dy < size + 3) return i;
    }
    return 0;
}

int AreaAtMouse(const TPipeLine& s, int x, int y) {
    // A node under the mouse takes the hit before any area.
    if (NodeAtMouse(s, x, y) != 0) return 0;
    // Wide enough for any pair of stored coordinates: a plan file may hold
    // points far outside the work area until the first paint pulls them in.
    using wide = long long;
    const wide w = s.Settings.AreaWidth;
    const wide mx = x, my = y;
    for (int a = 1; a <= AreaCount(s); ++a) {
        const TArea& area = s.Areas[static_cast<size_t>(a)];
        if (!IsNodeIndex(s, area.Node1) || !IsNodeIndex(s, area.Node2)) continue;
        const TNode& n1 = s.Nodes[static_cast<size_t>(area.Node1)];
        const TNode& n2 = s.Nodes[static_cast<size_t>(area.Node2)];
        // An area counts when at least one of its ends is on the active floor.
        if (n1.Floor != s.ActiveFloor && n2.Floor != s.ActiveFloor) continue;
        const wide x1 = n1.X, y1 = n1.Y, x2 = n2.X, y2 = n2.Y;
        // Every point of the line lies in its bounding box: a mouse away from
        // the box cannot hit, and the walk below is skipped.
        if (mx + w <= std::min(x1, x2) || mx - w >= std::max(x1, x2) ||
            my + w <= std::min(y1, y2) || my - w >= std::max(y1, y2))
            continue;
        const wide dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
        const wide m = std::max(dx, dy);
        const wide sx = (x2 > x1) - (x2 < x1), sy = (y2 > y1) - (y2 < y1);
        // Visits m + 1 points from (x1, y1) to (x2, y2), stepping an axis whenever its accumulated
        // error passes m, and tests each against a square of half-side w around the mouse, bounds
        // excluded. Example: (0,0) to (4,2) visits (0,0), (1,0), (2,1), (3,1), (4,2).
        wide px = x1, py = y1, ex = dx, ey = dy;
        for (wide step = 0; step <= m; ++step) {
            if (mx - w < px && px < mx + w && my - w < py && py < my + w) return a;
            ex += dx;
            if (ex > m) {
                ex -= m;
                px += sx;
            }
            ey += dy;
            if (ey > m) {
                ey -= m;
                py += sy;
            }
        }
    }
    return 0;
}

bool AreaExists(const TPipeLine& s, int a, int b) {
    for (size_t i = 1; i < s.Areas.size(); ++i) {
        const TArea& area = s.Areas[i];
        if ((area.Node1 == a && area.Node2 == b) || (area.Node1 == b && area.Node2 == a))
            return true;
    }
    return false;
}

bool CanJoin(const TPipeLine& s, int a, int b) {
    // Indexes Nodes unchecked: callers pass valid node indices, as CanAddArea does by testing them
    // first.
    const uint8_t ka = s.Nodes[static_cast<size_t>(a)].Kind;
    const uint8_t kb = s.Nodes[static_cast<size_t>(b)].Kind;
    return !((ka == KindEntry && kb == KindEntry) || (ka == KindExit && kb == KindExit));
}

bool CanAddArea(const TPipeLine& s, int a, int b) {
    return IsNodeIndex(s, a) && IsNodeIndex(s, b) && a != b && !AreaExists(s, a, b) &&
           CanJoin(s, a, b);
}

bool StartsFlow(const TPipeLine& s, const TArea& area) {
    // Both ends must be valid node indices.
    return s.Nodes[static_cast<size_t>(area.Node1)].Kind == KindEntry ||
           s.Nodes[static_cast<size_t>(area.Node2)].Kind == KindEntry;
}

QString NodeLabel(const TPipeLine& s, int index) {
    if (IsNodeIndex(s, index)) {
        const QString& number = s.Nodes[static_cast<size_t>(index)].Number;
        // A node left at the default number, or an index that is no node, shows the index itself.
        if (number != DefaultNumber()) return number;
    }
    return QString::number(index);
}

QString AreaLabel(const TPipeLine& s, const TArea& area) {
    return NodeLabel(s, area.Node1) + u'-' + NodeLabel(s, area.Node2);
}

QString MobilityText(const TNode& node) {
    switch (node.Mobility) {
    case MobilityM2:
        return u"М2"_s;
    case MobilityM3:
        return u"М3"_s;
    case MobilityM4:
        return u"М4"_s;
    default:
        return u"Без огранич."_s;
    }
}

double RoundTo3(double x) {
    // Rounds in long double to the nearest thousandth; nearbyint follows the current rounding
    // mode, half to even by default, so 2.0004 gives 2.0.
    return static_cast<double>(std::nearbyint(static_cast<long double>(x) * 1000.0L) / 1000.0L);
}

void ClearDocument(TPipeLine& s) {
    // Raising the revision stops the results worked out for the earlier document from showing.
    ++s.Revision;
    for (auto& picture : s.Backgrounds)
        picture.reset();
    // Nothing of an earlier plan can be reached any more; dropping the
    // history releases its pictures.
    s.UndoStore = TUndoStore{};
    s.Reports.clear();
    s.ExitTimes.clear();
    s.DesignTime = 0;
    // assign(1, ...) keeps the unused element 0 in place.
    s.Nodes.assign(1, TNode{});
    s.Areas.assign(1, TArea{});
    s.FileName = NewFileName();
    s.FloorCount = 1;
    s.ActiveFloor = 1;
    s.AreaStartNode = 0;
    s.CursorMode = ModeNone;
    s.EditMode = ModeNone;
    s.DragState = 0;
    s.DragRecorded = false;
    s.RubberBand = false;
    s.DocumentOpen = true;
    s.Modified = true;
}

void ResetScheme(TPipeLine& s) {
    ClearDocument(s);
    // The document is cleared before the host is told, so the host sees the new empty document.
    if (s.Host) s.Host->documentReplaced();
}
