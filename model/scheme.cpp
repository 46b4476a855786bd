#include "model/scheme.h"

#include "model/schemehost.h"
#include "model/undo.h"

#include <cmath>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

QString DefaultNumber() { return u"<По умолчанию>"_s; }

TPipeLine::TPipeLine()
    : FileName(u"Новый"_s), Nodes(1), Areas(1), UndoStore(std::make_unique<TUndoStore>()) {}
TPipeLine::~TPipeLine() = default;
TPipeLine::TPipeLine(TPipeLine&&) noexcept = default;
TPipeLine& TPipeLine::operator=(TPipeLine&&) noexcept = default;

int NodeCount(const TPipeLine& s) { return static_cast<int>(s.Nodes.size()) - 1; }
int AreaCount(const TPipeLine& s) { return static_cast<int>(s.Areas.size()) - 1; }

void Redraw(TPipeLine& s) {
    if (s.Host) s.Host->redraw();
}

void SetModified(TPipeLine& s, bool flag) {
    s.Modified = flag;
    if (s.Host) s.Host->modifiedChanged(flag);
}

int SnapCoordinate(int v) { return (v / 5) * 5 + 2; }

void AddNode(TPipeLine& s, uint8_t kind) {
    TakeSnapshot(s);
    SetModified(s, true);
    TNode n;
    n.Kind = kind;
    n.People = 0;
    n.Mobility = 0;
    n.ProjArea = 0.1;
    n.ArrivalCount = 0;
    n.Number = DefaultNumber();
    n.Floor = s.ActiveFloor;
    if (s.SnapToGrid) {
        n.X = SnapCoordinate(s.MouseX);
        n.Y = SnapCoordinate(s.MouseY);
    } else {
        n.X = s.MouseX;
        n.Y = s.MouseY;
    }
    n.SavedX = n.X;
    n.SavedY = n.Y;
    n.Hover = true;
    s.Nodes.push_back(std::move(n));
}

void AddArea(TPipeLine& s, int node1, int node2, double length, double width, uint8_t pathType) {
    TakeSnapshot(s);
    SetModified(s, true);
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
}

void DeleteArea(TPipeLine& s, int index) {
    if (index < 1 || index > AreaCount(s)) return;
    s.Areas.erase(s.Areas.begin() + index);
    Redraw(s);
}

void DeleteNode(TPipeLine& s, int n) {
    if (n < 1 || n > NodeCount(s)) return;
    // Drop every area touching n in one pass; the survivors keep their order,
    // which is what deleting them one by one from the front gives.
    size_t out = 1;
    for (size_t i = 1; i < s.Areas.size(); ++i) {
        const TArea& a = s.Areas[i];
        if (a.Node1 == n || a.Node2 == n) continue;
        s.Areas[out++] = a;
    }
    s.Areas.resize(out);
    for (size_t i = 1; i < s.Areas.size(); ++i) {
        TArea& a = s.Areas[i];
        if (a.Node1 > n) --a.Node1;
        if (a.Node2 > n) --a.Node2;
    }
    s.Nodes.erase(s.Nodes.begin() + n);
    // An area being drawn from the deleted node has nothing left to start from.
    if (s.AreaStartNode == n)
        s.AreaStartNode = 0;
    else if (s.AreaStartNode > n)
        --s.AreaStartNode;
    Redraw(s);
}

int NodeAtMouse(const TPipeLine& s) {
    const int size = s.Settings.NodeSize;
    const int h = size / 2;
    for (int i = 1; i <= NodeCount(s); ++i) {
        const TNode& node = s.Nodes[static_cast<size_t>(i)];
        if (node.Floor != s.ActiveFloor) continue;
        const int dx = s.MouseX - node.X + h;
        const int dy = s.MouseY - node.Y + h;
        if (dx >= -2 && dx < size + 3 && dy >= -2 && dy < size + 3) return i;
    }
    return 0;
}

namespace {

int sign(int v) { return (v > 0) - (v < 0); }

} // namespace

int AreaAtMouse(const TPipeLine& s) {
    if (NodeAtMouse(s) != 0) return 0;
    const int w = s.Settings.AreaWidth;
    const int nodes = NodeCount(s);
    for (int a = 1; a <= AreaCount(s); ++a) {
        const TArea& area = s.Areas[static_cast<size_t>(a)];
        if (area.Node1 < 1 || area.Node1 > nodes || area.Node2 < 1 || area.Node2 > nodes) continue;
        const TNode& n1 = s.Nodes[static_cast<size_t>(area.Node1)];
        const TNode& n2 = s.Nodes[static_cast<size_t>(area.Node2)];
        if (n1.Floor != s.ActiveFloor && n2.Floor != s.ActiveFloor) continue;
        const int x1 = n1.X, y1 = n1.Y, x2 = n2.X, y2 = n2.Y;
        const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
        const int m = std::max(dx, dy);
        const int sx = sign(x2 - x1), sy = sign(y2 - y1);
        int px = x1, py = y1, ex = dx, ey = dy;
        for (int step = 0; step <= m; ++step) {
            if (s.MouseX - w < px && px < s.MouseX + w && s.MouseY - w < py && py < s.MouseY + w)
                return a;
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
        if ((area.Node1 == a && area.Node2 == b) || (area.Node1 == b && area.Node2 == a)) return true;
    }
    return false;
}

bool CanJoin(const TPipeLine& s, int a, int b) {
    const uint8_t ka = s.Nodes[static_cast<size_t>(a)].Kind;
    const uint8_t kb = s.Nodes[static_cast<size_t>(b)].Kind;
    return !((ka == KindEntry && kb == KindEntry) || (ka == KindExit && kb == KindExit));
}

QString NodeLabel(const TPipeLine& s, int index) {
    if (index >= 1 && index <= NodeCount(s)) {
        const QString& number = s.Nodes[static_cast<size_t>(index)].Number;
        if (number != DefaultNumber()) return number;
    }
    return QString::number(index);
}

QString AreaLabel(const TPipeLine& s, const TArea& area) {
    return NodeLabel(s, area.Node1) + u'-' + NodeLabel(s, area.Node2);
}

QString MobilityText(const TNode& node) {
    switch (node.Mobility) {
    case 1: return u"М2"_s;
    case 2: return u"М3"_s;
    case 3: return u"М4"_s;
    default: return u"Без огранич."_s;
    }
}

double RoundTo3(double x) {
    return static_cast<double>(std::nearbyint(static_cast<long double>(x) * 1000.0L) / 1000.0L);
}

void ResetScheme(TPipeLine& s) {
    for (auto& picture : s.Backgrounds) picture.reset();
    ResetUndo(s);
    s.Reports.clear();
    s.ExitTimes.clear();
    s.DesignTime = 0;
    s.Nodes.assign(1, TNode{});
    s.Areas.assign(1, TArea{});
    s.FileName = u"Новый"_s;
    s.FloorCount = 1;
    s.ActiveFloor = 1;
    s.AreaStartNode = 0;
    s.CursorMode = ModeNone;
    s.EditMode = ModeNone;
    s.DragState = 0;
    s.RubberBand = false;
    s.DocumentOpen = true;
    SetModified(s, true);
    if (s.Host) s.Host->floorsChanged();
}
