#include "calc/run.h"

#include "calc/flow.h"
#include "model/numformat.h"

using namespace Qt::Literals::StringLiterals;

void Trace(const TPipeLine& s, const TIncidence& inc, TRunContext& ctx, int area, int down,
           int flow) {
    // An explicit stack instead of recursion, so a long corridor cannot
    // overflow the call stack; the order is the recursive pre-order.
    struct Frame {
        int area;
        int up;
        size_t pos;
        bool branching;
        int flow;
    };
    std::vector<Frame> stack;
    auto enter = [&](int a, int d, int n) {
        const int up = OtherEnd(s.Areas[static_cast<size_t>(a)], d);
        ctx.TraceList.push_back({a, d, n});
        stack.push_back({a, up, 0, inc.areasOf(up).size() > 2, n});
    };
    enter(area, down, flow);
    while (!stack.empty()) {
        Frame& f = stack.back();
        const auto next = inc.areasOf(f.up);
        if (f.pos < next.size() && next[f.pos] == f.area) ++f.pos;
        if (f.pos == next.size()) {
            stack.pop_back();
            continue;
        }
        const int j = next[f.pos++];
        const int n = f.branching ? ++ctx.FlowCounter : f.flow;
        enter(j, f.up, n);
    }
}

QString Calculate(TPipeLine& s, QChar sep) {
    bool mobility = false;
    for (size_t i = 1; i < s.Nodes.size(); ++i) {
        s.Nodes[i].ArrivalCount = 0;
        if (s.Nodes[i].Mobility != MobilityNone) mobility = true;
    }
    const auto calculateArea = mobility ? CalculateAreaMobility : CalculateArea;

    // Reports starts empty but for record 0, which is never filled; the
    // records of an earlier run are overwritten and the rest dropped below.
    TRunContext ctx;
    s.Reports.reserve(s.Areas.size()); // at least one record per area, index 0 included
    ctx.NextRecord = 0;
    NewRecord(s.Reports, ctx.NextRecord);
    const TIncidence inc(s);
    for (int i = 1; i <= AreaCount(s); ++i) {
        const TArea& a = s.Areas[static_cast<size_t>(i)];
        // An area between two exits is taken once, from its Node1.
        const int exit = ExitEnd(s, a);
        if (exit == 0) continue;
        ctx.TraceList.clear();
        Trace(s, inc, ctx, i, exit, ++ctx.FlowCounter);
        for (auto e = ctx.TraceList.rbegin(); e != ctx.TraceList.rend(); ++e)
            calculateArea(s, ctx, e->Area, e->Down, e->Flow);
    }

    s.Reports.resize(ctx.NextRecord);

    s.DesignTime = 0;
    s.ExitTimes.assign(1, 0.0L);
    for (size_t i = 1; i < s.Nodes.size(); ++i) {
        const TNode& node = s.Nodes[i];
        if (node.Kind != KindExit) continue;
        for (int k = 1; k <= node.ArrivalCount; ++k) {
            const long double t = node.Arr[static_cast<size_t>(k)].ArrTotalTime;
            s.ExitTimes.push_back(t);
            if (s.DesignTime < t) s.DesignTime = t;
        }
    }

    // Records of one node share its index text.
    const QString defaultNumber = DefaultNumber();
    std::vector<QString> indexText(s.Nodes.size());
    auto label = [&](QString& name, int node) {
        if (name != defaultNumber) return;
        QString& text = indexText[static_cast<size_t>(node)];
        if (text.isNull()) text = QString::number(node);
        name = text;
    };
    for (TReport& r : s.Reports) {
        label(r.StartName, r.StartNode);
        label(r.EndName, r.EndNode);
    }

    s.DesignTime = RoundToPrecision(static_cast<double>(s.DesignTime), s.Settings.Precision);
    return u"Итак, общее расчетное время эвакуации = "_s +
           FormatGeneral(static_cast<double>(s.DesignTime), sep) + u" мин."_s;
}
