/*
 * Builds the multi-line hint texts for a node and for an area, joining one fact per line with
 * newlines. Each returns an empty string for an index out of range; an area hint is also empty
 * when either end is not a valid node.
 */
#include "editor/hints.h"

#include "calc/movement.h"
#include "model/numformat.h"
#include "model/scheme.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

QString NodeHint(const TPipeLine& s, int node, QChar sep) {
    if (!IsNodeIndex(s, node)) return {};
    const TNode& n = s.Nodes[static_cast<size_t>(node)];
    QStringList lines = {u"Узел № "_s + NodeLabel(s, node),
                         u"Этаж № "_s + QString::number(n.Floor)};
    // Only entry nodes carry people, projection area and mobility group lines.
    if (n.Kind == KindEntry) {
        lines << u"Людей: "_s + QString::number(n.People)
              << u"Средняя площадь: "_s + FormatGeneral(n.ProjArea, sep)
              << u"Группа маломобильности: "_s + MobilityText(n);
    }
    return lines.join(u'\n');
}

QString AreaHint(const TPipeLine& s, int area, QChar sep) {
    if (!IsAreaIndex(s, area)) return {};
    const TArea& a = s.Areas[static_cast<size_t>(area)];
    if (!IsNodeIndex(s, a.Node1) || !IsNodeIndex(s, a.Node2)) return {};
    QStringList lines = {u"Участок № "_s + AreaLabel(s, a) + u" ("_s + PathTypeName(a.PathType) +
                         u')'};
    const int f1 = s.Nodes[static_cast<size_t>(a.Node1)].Floor;
    const int f2 = s.Nodes[static_cast<size_t>(a.Node2)].Floor;
    // A floor line appears only when the two ends are on different floors.
    if (f1 != f2) {
        // Seen from either floor, the line names the other one: from the
        // lower floor the way leads down from the upper, from the upper
        // floor down to the lower.
        const int lower = std::min(f1, f2), upper = std::max(f1, f2);
        // With f1 = 2 and f2 = 1, an active floor of 2 gives "Спуск на 1-й этаж" and an active
        // floor of 1 gives "Спуск с 2-го этажа". When the active floor is neither end, the text
        // depends only on whether Node1 is the upper end.
        const bool fromUpper = f1 == s.ActiveFloor ? f1 == lower : f1 == upper;
        lines << (fromUpper ? u"Спуск с "_s + QString::number(upper) + u"-го этажа"_s
                            : u"Спуск на "_s + QString::number(lower) + u"-й этаж"_s);
    }
    lines << u"Длина :"_s + FormatGeneral(a.Length, sep)
          << u"Ширина :"_s + FormatGeneral(a.Width, sep);
    return lines.join(u'\n');
}
