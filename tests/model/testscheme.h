#pragma once
// Building schemes in tests without going through the undo store.

#include "model/scheme.h"

// Appends a node at (x, y) and returns its index.
inline int PlaceNode(TPipeLine& s, uint8_t kind, int x, int y, uint8_t floor = 1) {
    TNode n;
    n.Kind = kind;
    n.X = n.SavedX = x;
    n.Y = n.SavedY = y;
    n.Floor = floor;
    n.ProjArea = 0.1;
    n.Number = DefaultNumber();
    s.Nodes.push_back(n);
    return NodeCount(s);
}

// Appends an area on the active floor and returns its index.
inline int JoinNodes(TPipeLine& s, int a, int b, double length = 1) {
    TArea area;
    area.Node1 = a;
    area.Node2 = b;
    area.Length = length;
    area.Width = 1;
    area.PathType = PathHorizontal;
    area.Floor = s.ActiveFloor;
    s.Areas.push_back(area);
    return AreaCount(s);
}
