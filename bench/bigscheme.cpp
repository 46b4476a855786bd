/*
 * Fills schemes and result overlays for the benchmarks. FillBigScheme lays nodes on a square grid
 * over the work area, joins grid neighbours until the area quota is met and can paint a grid
 * background. BigSchemeResults then derives texts for each area and exit of that scheme from their
 * indices.
 */
#include "bench/bigscheme.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

void FillBigScheme(TPipeLine& s, int nodes, int areas, QSize work, bool picture) {
    ResetScheme(s);
    s.Settings.WorkWidth = work.width();
    s.Settings.WorkHeight = work.height();
    s.Settings.ShowArrows = true;
    s.Settings.ShowPeopleCount = true;
    s.ShowNumbers = true;

    // The side is the smallest square that holds every node: 10,000 nodes give 100 per row, a 40
    // px step over 4000 px, and the first node at (20, 20).
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(nodes))));
    const int stepX = work.width() / side, stepY = work.height() / side;
    s.Nodes.reserve(static_cast<size_t>(nodes) + 1);
    for (int i = 0; i < nodes; ++i) {
        TNode n;
        // Every tenth node is an entry with 20 to 49 people; a multiple of 97 that is not also a
        // multiple of 10 is an exit.
        n.Kind = i % 10 == 0 ? KindEntry : (i % 97 == 0 ? KindExit : KindNode);
        n.People = n.Kind == KindEntry ? 20 + i % 30 : 0;
        n.ProjArea = 0.1;
        n.Floor = 1;
        n.Number = DefaultNumber();
        n.X = n.SavedX = stepX / 2 + (i % side) * stepX;
        n.Y = n.SavedY = stepY / 2 + (i / side) * stepY;
        s.Nodes.push_back(std::move(n));
    }
    s.Areas.reserve(static_cast<size_t>(areas) + 1);
    auto join = [&](int a, int b) {
        // Joins stop at the quota, and a partner past the last node is dropped.
        if (AreaCount(s) >= areas || a > nodes || b > nodes) return;
        TArea area;
        area.Node1 = a;
        area.Node2 = b;
        area.Floor = 1;
        area.Length = AreaCount(s) % 10 == 0 ? 0 : 4.5;
        area.Width = 1.2;
        area.PathType = PathHorizontal;
        s.Areas.push_back(area);
    };
    // Skipping multiples of `side` keeps the last node of one row from joining the first node of
    // the next.
    for (int i = 1; i <= nodes; ++i)
        if (i % side != 0) join(i, i + 1);
    for (int i = 1; i <= nodes; ++i)
        join(i, i + side);

    if (picture) {
        auto image = std::make_shared<QImage>(work, QImage::Format_RGB32);
        image->fill(Qt::white);
        QPainter p(image.get());
        p.setPen(QColor(180, 180, 180));
        for (int x = 0; x < work.width(); x += 50)
            p.drawLine(x, 0, x, work.height());
        for (int y = 0; y < work.height(); y += 50)
            p.drawLine(0, y, work.width(), y);
        s.Backgrounds[1] = std::move(image);
    }
    // Cleared last so the fresh scheme counts as unchanged.
    s.Modified = false;
}

TResultsOverlay BigSchemeResults(const TPipeLine& s) {
    TResultsOverlay r;
    r.Revision = s.Revision;
    r.Areas.resize(s.Areas.size());
    for (size_t i = 1; i < r.Areas.size(); ++i) {
        TAreaResult& a = r.Areas[i];
        // States take the underlying values 1 to 3 in turn, and only congested areas get a delay
        // text.
        a.State = static_cast<TAreaState>(1 + i % 3);
        a.Critical = i % 7 == 0;
        a.TimeText = u"t = 0,"_s + QString::number(100 + i % 900) + u" мин."_s;
        if (a.State == TAreaState::Congested)
            a.DelayText = u"задержка 0,"_s + QString::number(10 + i % 90) + u" мин."_s;
        a.Hint = u"Поток №"_s + QString::number(i) + u": N = 20; q = 8; v = 80; t = 0,125"_s;
    }
    r.Exits.resize(s.Nodes.size());
    for (size_t i = 1; i < s.Nodes.size(); ++i) {
        if (s.Nodes[i].Kind != KindExit) continue;
        r.Exits[i].Label = u"T = "_s + QString::number(i % 10) + u",25 мин."_s;
        if (r.DesignExit == 0) r.DesignExit = static_cast<int>(i);
    }
    return r;
}
