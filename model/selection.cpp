#include "model/selection.h"

#include <QHash>
#include <QPoint>

#include <algorithm>

void ClearSelection(TPipeLine& s) {
    for (TArea& a : s.Areas)
        a.Selected = false;
    for (TNode& n : s.Nodes)
        n.Selected = false;
}

void SelectActiveFloor(TPipeLine& s) {
    for (size_t i = 1; i < s.Nodes.size(); ++i)
        s.Nodes[i].Selected = s.Nodes[i].Floor == s.ActiveFloor;
    for (size_t i = 1; i < s.Areas.size(); ++i)
        s.Areas[i].Selected = s.Areas[i].Floor == s.ActiveFloor;
}

bool HasSelection(const TPipeLine& s) {
    for (size_t i = 1; i < s.Nodes.size(); ++i)
        if (s.Nodes[i].Selected) return true;
    for (size_t i = 1; i < s.Areas.size(); ++i)
        if (s.Areas[i].Selected) return true;
    return false;
}

bool ClipboardHasContent(const TPipeLine& s) {
    return !s.ClipNodes.empty() || !s.ClipAreas.empty();
}

namespace {

// Strictly between the two bounds, whichever is larger.
bool strictlyBetween(int v, int a, int b) {
    return std::min(a, b) < v && v < std::max(a, b);
}

} // namespace

void SelectInRect(TPipeLine& s, int x1, int y1, int x2, int y2) {
    auto inside = [&](const TNode& n) {
        return strictlyBetween(n.X, x1, x2) && strictlyBetween(n.Y, y1, y2);
    };
    auto onFloor = [&](int node) {
        return IsNodeIndex(s, node) && s.Nodes[static_cast<size_t>(node)].Floor == s.ActiveFloor;
    };
    for (size_t i = 1; i < s.Areas.size(); ++i) {
        TArea& a = s.Areas[i];
        if (!onFloor(a.Node1) && !onFloor(a.Node2)) continue;
        a.Selected = IsNodeIndex(s, a.Node1) && IsNodeIndex(s, a.Node2) &&
                     inside(s.Nodes[static_cast<size_t>(a.Node1)]) &&
                     inside(s.Nodes[static_cast<size_t>(a.Node2)]);
    }
    for (size_t i = 1; i < s.Nodes.size(); ++i)
        if (s.Nodes[i].Floor == s.ActiveFloor) s.Nodes[i].Selected = inside(s.Nodes[i]);
}

bool SetHover(TPipeLine& s, int node, int area) {
    bool changed = false;
    auto set = [&](bool& flag, bool value) {
        changed = changed || flag != value;
        flag = value;
    };
    for (size_t i = 1; i < s.Nodes.size(); ++i)
        set(s.Nodes[i].Hover, static_cast<int>(i) == node);
    for (size_t i = 1; i < s.Areas.size(); ++i)
        set(s.Areas[i].Hover, static_cast<int>(i) == area);
    return changed;
}

namespace {

// Where a dragged node lands: its position at the start of the drag moved by
// the mouse, on the grid when snapping is on.
QPoint dragTarget(const TPipeLine& s, const TNode& n, int x, int y) {
    QPoint p(n.SavedX + x - s.AnchorX, n.SavedY + y - s.AnchorY);
    if (s.SnapToGrid) p = QPoint(SnapCoordinate(p.x()), SnapCoordinate(p.y()));
    return p;
}

// Calls `visit` with the index of every node a drag moves: the selected
// nodes, or, when no node is selected, the ends of the selected areas (an
// end shared by two areas comes twice).
template <typename Visit> void forDraggedNodes(const TPipeLine& s, Visit&& visit) {
    bool anyNode = false;
    for (size_t i = 1; i < s.Nodes.size(); ++i) {
        if (!s.Nodes[i].Selected) continue;
        anyNode = true;
        visit(i);
    }
    if (anyNode) return;
    for (size_t i = 1; i < s.Areas.size(); ++i) {
        const TArea& a = s.Areas[i];
        if (!a.Selected) continue;
        if (IsNodeIndex(s, a.Node1)) visit(static_cast<size_t>(a.Node1));
        if (IsNodeIndex(s, a.Node2)) visit(static_cast<size_t>(a.Node2));
    }
}

} // namespace

bool SelectionMoves(const TPipeLine& s, int x, int y) {
    bool moves = false;
    forDraggedNodes(s, [&](size_t i) {
        const TNode& n = s.Nodes[i];
        moves = moves || dragTarget(s, n, x, y) != QPoint(n.X, n.Y);
    });
    return moves;
}

void MoveSelection(TPipeLine& s, int x, int y) {
    forDraggedNodes(s, [&](size_t i) {
        TNode& n = s.Nodes[i];
        const QPoint p = dragTarget(s, n, x, y);
        n.X = p.x();
        n.Y = p.y();
    });
}

void RemoveSelection(TPipeLine& s) {
    std::erase_if(s.Areas, [&](const TArea& a) { return &a != &s.Areas[0] && a.Selected; });
    std::vector<bool> gone(s.Nodes.size(), false);
    for (size_t i = 1; i < s.Nodes.size(); ++i)
        gone[i] = s.Nodes[i].Selected;
    RemoveNodes(s, gone);
}

void CopyToClipboard(TPipeLine& s, int x, int y) {
    s.ClipOriginX = x;
    s.ClipOriginY = y;
    s.ClipNodes.assign(1, TNode{});
    s.ClipAreas.assign(1, TArea{});

    // An area is copied with both its ends, so a paste can join them again.
    for (size_t i = 1; i < s.Areas.size(); ++i) {
        const TArea& a = s.Areas[i];
        if (!a.Selected && !a.Hover) continue;
        s.ClipAreas.push_back(a);
        if (IsNodeIndex(s, a.Node1)) s.Nodes[static_cast<size_t>(a.Node1)].Selected = true;
        if (IsNodeIndex(s, a.Node2)) s.Nodes[static_cast<size_t>(a.Node2)].Selected = true;
    }
    for (size_t i = 1; i < s.Nodes.size(); ++i) {
        const TNode& n = s.Nodes[i];
        if (!n.Selected && !n.Hover) continue;
        TNode copy = n;
        copy.CopySource = static_cast<int32_t>(i);
        copy.Arr.clear(); // a paste takes no calculation results
        s.ClipNodes.push_back(std::move(copy));
    }
}

void PasteFromClipboard(TPipeLine& s, int x, int y) {
    // Clipboard node k becomes the node at index first + k - 1.
    const int first = NodeCount(s) + 1;
    QHash<int32_t, int> pastedFrom; // source index -> new index
    for (size_t k = 1; k < s.ClipNodes.size(); ++k) {
        const TNode& c = s.ClipNodes[k];
        TNode n;
        n.Kind = c.Kind;
        n.People = c.People;
        n.ProjArea = c.ProjArea;
        n.Mobility = c.Mobility;
        n.ArrivalCount = c.ArrivalCount;
        n.Number = DefaultNumber();
        n.Floor = s.ActiveFloor;
        n.X = n.SavedX = c.X - s.ClipOriginX + x;
        n.Y = n.SavedY = c.Y - s.ClipOriginY + y;
        n.Hover = false;
        n.Selected = true;
        s.Nodes.push_back(std::move(n));
        // The first clipboard node copied from a source is the one an area takes.
        if (!pastedFrom.contains(c.CopySource))
            pastedFrom.insert(c.CopySource, first + static_cast<int>(k) - 1);
    }
    for (size_t j = 1; j < s.ClipAreas.size(); ++j) {
        const TArea& c = s.ClipAreas[j];
        const int node1 = pastedFrom.value(c.Node1, 0), node2 = pastedFrom.value(c.Node2, 0);
        if (node1 == 0 || node2 == 0) continue; // its ends were not copied
        TArea a;
        a.Node1 = node1;
        a.Node2 = node2;
        a.Length = c.Length;
        a.Width = c.Width;
        a.PathType = c.PathType;
        a.Hover = false;
        a.Selected = true;
        a.Floor = s.ActiveFloor;
        s.Areas.push_back(a);
    }

    // A second paste needs a new copy.
    s.ClipNodes.clear();
    s.ClipAreas.clear();
}
