#include "calc/run.h"

#include "calc/flow.h"
#include "model/numformat.h"

#include <cmath>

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

namespace {

bool finite(double x) {
    return std::isfinite(x);
}

// The area or node of the first value of the run that is not a finite number,
// as messages name it; empty when every value is finite.
QString firstNotFinite(const TPipeLine& s) {
    for (size_t i = 1; i < s.Reports.size(); ++i) {
        const TReport& r = s.Reports[i];
        bool ok = true;
        for (double x : {r.ProjArea, r.Density, r.Width, r.Time, r.Speed, r.Intensity, r.People,
                         r.Length, r.TotalTime, r.InletIntensity, r.Delay, r.AccumTime})
            ok = ok && finite(x);
        for (double x : r.InIntensity)
            ok = ok && finite(x);
        for (double x : r.InWidth)
            ok = ok && finite(x);
        if (!ok) return u"участке №"_s + r.StartName + u'-' + r.EndName;
    }
    for (int i = 1; i <= NodeCount(s); ++i) {
        const TNode& n = s.Nodes[static_cast<size_t>(i)];
        for (int k = 1; k <= n.ArrivalCount && k < static_cast<int>(n.Arr.size()); ++k) {
            const TArrival& a = n.Arr[static_cast<size_t>(k)];
            for (double x : {a.ArrDensity, a.ArrWidth, a.ArrTime, a.ArrDelay, a.ArrAccumTime,
                             a.ArrSpeed, a.ArrIntensity, a.ArrPeople, a.ArrLength, a.ArrTotalTime,
                             a.ArrFlow, a.ArrProjArea})
                if (!finite(x)) return u"узле №"_s + NodeLabel(s, i);
        }
    }
    if (!std::isfinite(s.DesignTime)) return u"выходе"_s;
    return {};
}

} // namespace

QString Calculate(TPipeLine& s, QChar sep, QString* fault) {
    if (fault) fault->clear();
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
    // A value that overflowed is no result: printed it would read "INF", and
    // a report built on it would carry it into a signed document.
    if (const QString where = firstNotFinite(s); !where.isEmpty()) {
        s.Reports.resize(1);
        s.ExitTimes.assign(1, 0.0L);
        s.DesignTime = 0;
        if (fault)
            *fault = u"Ошибка: Расчет на "_s + where +
                     u" дал значение, которое не является конечным числом; "
                     u"проверьте исходные данные;\r\n"_s;
        return {};
    }
    return u"Итак, общее расчетное время эвакуации = "_s +
           FormatGeneral(static_cast<double>(s.DesignTime), sep) + u" мин."_s;
}
