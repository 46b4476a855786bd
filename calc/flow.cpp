#include "calc/flow.h"

#include "calc/incidence.h"
#include "calc/movement.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Formulas are evaluated in extended precision; a value becomes a double
// where it is rounded and stored.
using real = long double;

// 10^-p as the nearest double, for p = 0..9.
constexpr double kFactor[] = {1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9};

// Groups other than M2..M4 move without restriction.
int GroupOf(uint8_t mobility) {
    return mobility <= MobilityM4 ? mobility : int{MobilityNone};
}

// Where a mobility table's congested intensity lies above the intensity that
// came in, the formula gives a negative delay; people are never sped up.
double NonNegative(double delay) {
    return std::max(0.0, delay);
}

} // namespace

TReport& NewRecord(std::vector<TReport>& reports, size_t& next) {
    if (next == TRunContext::Append || next >= reports.size()) {
        if (next != TRunContext::Append) ++next;
        return reports.emplace_back();
    }
    TReport& r = reports[next++];
    std::vector<int32_t> flows = std::move(r.InFlows);
    std::vector<double> intensities = std::move(r.InIntensity);
    std::vector<double> widths = std::move(r.InWidth);
    r = TReport{};
    flows.clear();
    intensities.clear();
    widths.clear();
    r.InFlows = std::move(flows);
    r.InIntensity = std::move(intensities);
    r.InWidth = std::move(widths);
    return r;
}

namespace {

class TAreaCalc {
public:
    TAreaCalc(TPipeLine& s, TRunContext& ctx, const TArea& area, int down, bool mobility)
        : m_s(s), m_ctx(ctx), m_area(area), m_down(down), m_up(OtherEnd(area, down)),
          m_u(s.Nodes[static_cast<size_t>(m_up)]), m_d(s.Nodes[static_cast<size_t>(down)]),
          m_type(area.PathType), m_l(area.Length), m_w(area.Width), m_mobility(mobility) {}

    void run(int flow) {
        if (StartsFlow(m_s, m_area)) {
            flowStart(flow);
            return;
        }
        const int before = m_d.ArrivalCount;
        provisionalArrivals();
        GroupArrivals(m_u, m_d,
                      m_mobility ? TGroupNumbering::ByFirstMember : TGroupNumbering::Compact,
                      m_s.Settings.DifferentArrivalTimes, m_ctx.Grouping);
        m_d.ArrivalCount = before; // the provisional arrivals are discarded
        bucketGroups();
        if (m_mobility)
            jointFlowsBySeed();
        else
            jointFlows();
    }

private:
    double round(real x) const {
        return RoundToPrecision(static_cast<double>(x), m_s.Settings.Precision);
    }

    TArrival& addArrival() {
        TArrival& a = m_d.arrival(++m_d.ArrivalCount);
        a = TArrival{}; // nothing of an earlier run may leak in
        return a;
    }

    // A record whose member lists hold `members` entries after the unused
    // element 0; where flows stay apart at a busy node, sizing them by all
    // its arrivals would grow with the square of their number.
    TReport& addRecord(size_t members) {
        TReport& r = NewRecord(m_s.Reports, m_ctx.NextRecord);
        r.InCount = m_u.ArrivalCount;
        const size_t size = members + 1;
        r.InFlows.assign(size, 0);
        r.InIntensity.assign(size, 0.0);
        r.InWidth.assign(size, 0.0);
        r.PathType = m_type;
        r.StartNode = m_up;
        r.EndNode = m_down;
        r.StartName = m_u.Number;
        r.EndName = m_d.Number;
        r.Width = m_w;
        r.Length = m_l;
        return r;
    }

    // The area that leaves an entry: the flow is born here with its density.
    void flowStart(int flow) {
        const int group = m_mobility ? GroupOf(m_u.Mobility) : 0;
        TArrival& a = addArrival();
        TReport& r = addRecord(0);
        r.MobilityClass = static_cast<uint8_t>(group + 1);
        r.Merged = 1;
        r.FlowStart = 1;
        a.ArrMobility = static_cast<uint8_t>(group);
        a.ArrFlow = flow;
        r.FlowNo = flow;

        // People and f come from the upstream node whatever its kind.
        const double people = m_u.People;
        const double f = m_u.ProjArea;
        a.ArrPeople = r.People = people;
        a.ArrProjArea = r.ProjArea = f;
        a.ArrWidth = m_w;
        a.ArrLength = m_l;

        const double density = round(real(people) * f / (real(m_l) * m_w));
        a.ArrDensity = r.Density = density;
        const double q = round(IntensityByDensity(group, density));
        const double v = round(SpeedByDensity(group, density));
        a.ArrIntensity = r.Intensity = q;
        a.ArrSpeed = r.Speed = v;
        const double t = round(real(m_l) / v);
        a.ArrTime = r.Time = t;

        // A flow traced on through an entry goes on from the time it reached it.
        double total = t;
        if (m_u.ArrivalCount >= 1 && m_u.Arr[1].ArrFlow == flow)
            total = round(real(m_u.Arr[1].ArrTotalTime) + t);
        a.ArrTotalTime = r.TotalTime = total;
    }

    // Every arrival of the upstream node moved along the area on its own, to
    // learn when it would reach the downstream node.
    void provisionalArrivals() {
        for (int m = 1; m <= m_u.ArrivalCount; ++m) {
            const TArrival& in = m_u.Arr[static_cast<size_t>(m)];
            const int group = m_mobility ? in.ArrMobility : 0;
            TArrival& a = addArrival();
            a.ArrMobility = static_cast<uint8_t>(group);
            a.ArrProjArea = in.ArrProjArea;
            a.ArrPeople = in.ArrPeople;

            const real inflow = real(in.ArrIntensity) * in.ArrWidth;
            double q = round(inflow / m_w);
            double v = round(SpeedByIntensity(m_type, group, q));
            double delay = 0;
            if (v == 0) {
                q = CongestedIntensity(m_type, group, m_w);
                const real nf = real(a.ArrPeople) * a.ArrProjArea;
                delay = NonNegative(round(nf * (1 / (real(q) * m_w) - 1 / inflow)));
                if (m_s.Settings.AccumulationTime) a.ArrAccumTime = round(nf / (real(q) * m_w));
                v = CongestedSpeed(m_type, group);
            }
            a.ArrIntensity = q;
            a.ArrSpeed = v;
            a.ArrTime = round(real(m_l) / v + delay);
            a.ArrTotalTime = round(real(in.ArrTotalTime) + a.ArrTime);
            a.ArrWidth = m_w;
            a.ArrLength = m_l;
        }
    }

    // The members of every group number, in arrival order, by a counting sort.
    void bucketGroups() {
        const std::vector<int>& group = m_ctx.Grouping.Group;
        const int n = m_u.ArrivalCount;
        std::vector<int>& start = m_ctx.GroupStart;
        // Group numbers never exceed the number of arrivals.
        start.assign(static_cast<size_t>(n) + 2, 0);
        for (int m = 1; m <= n; ++m)
            ++start[static_cast<size_t>(group[static_cast<size_t>(m)]) + 1];
        for (size_t g = 1; g < start.size(); ++g)
            start[g] += start[g - 1];
        m_ctx.GroupMembers.resize(static_cast<size_t>(n));
        std::vector<int>& next = m_ctx.GroupNext;
        next.assign(start.begin(), start.end() - 1);
        for (int m = 1; m <= n; ++m)
            m_ctx.GroupMembers[static_cast<size_t>(
                next[static_cast<size_t>(group[static_cast<size_t>(m)])]++)] = m;
    }

    std::span<const int> membersOf(int g) const {
        const auto b = static_cast<size_t>(m_ctx.GroupStart[static_cast<size_t>(g)]);
        const auto e = static_cast<size_t>(m_ctx.GroupStart[static_cast<size_t>(g) + 1]);
        return {m_ctx.GroupMembers.data() + b, e - b};
    }

    void jointFlows() {
        for (int g = 1; g <= m_ctx.Grouping.Count; ++g) {
            const auto members = membersOf(g);
            const int flow =
                static_cast<int>(m_u.Arr[static_cast<size_t>(members.front())].ArrFlow);
            jointFlow(members, 0, static_cast<int>(members.size()), flow, true);
        }
    }

    // One joint flow per seed: the seed's whole group moves together, once for
    // every mobility group present among its members.
    void jointFlowsBySeed() {
        std::vector<bool>& used = m_ctx.Used;
        used.assign(static_cast<size_t>(m_u.ArrivalCount) + 1, false);
        const std::vector<int>& group = m_ctx.Grouping.Group;
        for (int i = 1; i <= m_ctx.Grouping.Count; ++i) {
            if (used[static_cast<size_t>(i)]) continue;
            const TArrival& seed = m_u.Arr[static_cast<size_t>(i)];
            const auto members = membersOf(group[static_cast<size_t>(i)]);
            int same = 0;
            for (int m : members) {
                if (m_u.Arr[static_cast<size_t>(m)].ArrMobility != seed.ArrMobility) continue;
                used[static_cast<size_t>(m)] = true;
                ++same;
            }
            jointFlow(members, seed.ArrMobility, same, static_cast<int>(seed.ArrFlow), false);
        }
    }

    // The flows of `members` joined on the area, moving in mobility `group`.
    // `same` members share that group; with two or more the flow is a new one,
    // otherwise it keeps `flow`.
    void jointFlow(std::span<const int> members, int group, int same, int flow, bool roundTotal) {
        TArrival& a = addArrival();
        TReport& r = addRecord(members.size());
        real people = 0;
        real load = 0; // sum of f * N
        double inflow = 0;
        double total = 0;
        int count = 0;
        for (int m : members) {
            const TArrival& in = m_u.Arr[static_cast<size_t>(m)];
            ++count;
            r.InFlows[static_cast<size_t>(count)] = static_cast<int32_t>(in.ArrFlow);
            r.InIntensity[static_cast<size_t>(count)] = in.ArrIntensity;
            r.InWidth[static_cast<size_t>(count)] = in.ArrWidth;
            people += in.ArrPeople;
            load += real(in.ArrProjArea) * in.ArrPeople;
            inflow = round(real(in.ArrIntensity) * in.ArrWidth + inflow);
            if (total < in.ArrTotalTime) total = in.ArrTotalTime;
        }

        if (same > 1) {
            flow = ++m_ctx.FlowCounter;
            r.Merged = 1;
        } else {
            r.Merged = 0;
        }
        a.ArrFlow = r.FlowNo = flow;

        const double f = round(load / people);
        double q = round(real(inflow) / m_w);
        r.InletIntensity = q;
        double v = round(SpeedByIntensity(m_type, group, q));
        double delay = 0;
        double accum = 0;
        if (v == 0) {
            q = CongestedIntensity(m_type, group, m_w);
            const real nf = people * f;
            delay = NonNegative(round(nf * (1 / (real(q) * m_w) - 1 / real(inflow))));
            if (m_s.Settings.AccumulationTime) accum = round(nf / (real(q) * m_w));
            v = CongestedSpeed(m_type, group);
        }
        const double t = round(real(m_l) / v + delay);
        total = roundTotal ? round(real(total) + t) : static_cast<double>(real(total) + t);

        a.ArrMobility = static_cast<uint8_t>(group);
        a.ArrPeople = static_cast<double>(people);
        a.ArrProjArea = f;
        a.ArrIntensity = q;
        a.ArrSpeed = v;
        a.ArrDelay = delay;
        a.ArrAccumTime = accum;
        a.ArrTime = t;
        a.ArrTotalTime = total;
        a.ArrWidth = m_w;
        a.ArrLength = m_l;

        r.FlowStart = 0;
        r.MobilityClass = static_cast<uint8_t>(group + 1);
        r.People = static_cast<double>(people);
        r.ProjArea = f;
        r.Intensity = q;
        r.Delay = delay;
        r.AccumTime = accum;
        r.Speed = v;
        r.Time = t;
        r.TotalTime = total;
    }

    TPipeLine& m_s;
    TRunContext& m_ctx;
    const TArea& m_area;
    const int m_down;
    const int m_up;
    TNode& m_u;
    TNode& m_d;
    const uint8_t m_type;
    const double m_l;
    const double m_w;
    const bool m_mobility;
};

} // namespace

double RoundToPrecision(double x, int precision) {
    const double factor = kFactor[std::clamp(precision, 1, 9)];
    // rint rounds ties to even in the default rounding mode.
    const real quotient = std::rint(real(x) / real(factor));
    return static_cast<double>(quotient * real(factor));
}

void CalculateArea(TPipeLine& s, TRunContext& ctx, int area, int down, int flow) {
    TAreaCalc(s, ctx, s.Areas[static_cast<size_t>(area)], down, false).run(flow);
}

void CalculateAreaMobility(TPipeLine& s, TRunContext& ctx, int area, int down, int flow) {
    TAreaCalc(s, ctx, s.Areas[static_cast<size_t>(area)], down, true).run(flow);
}
