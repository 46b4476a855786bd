#include "report/planresults.h"

#include "calc/incidence.h"
#include "calc/movement.h"
#include "model/numformat.h"
#include "report/reportflows.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// From this share of the largest intensity a path carries, an area is shown
// as close to congestion.
constexpr double kNearShare = 0.9;
// The records an area's hint lists at most.
constexpr int kHintRecords = 12;
// Stored intensities have at most 9 decimals and the shares of the carried
// intensities at most 3, so this only makes a decimal tie (14.85 of 16.5)
// count as reached, whatever binary rounding did to either side.
constexpr double kTie = 1e-10;

int groupOf(const TReport& r) {
    return r.MobilityClass > 0 ? r.MobilityClass - 1 : 0;
}

// The calculation applied its congestion rule to the record: the intensity
// that entered the area was more than the area carries. A first area of a
// flow has no such rule.
bool congested(const TReport& r) {
    return r.FlowStart == 0 && SpeedByIntensity(r.PathType, groupOf(r), r.InletIntensity) == 0;
}

bool nearCapacity(const TReport& r) {
    const double q = r.FlowStart != 0 ? r.Intensity : r.InletIntensity;
    return q + kTie >= kNearShare * CarriedIntensity(r.PathType, groupOf(r));
}

class Builder {
public:
    Builder(const TPipeLine& s, QChar sep)
        : m_s(s), m_sep(sep), m_inc(s), m_flows(s.Reports), m_area(s.Reports.size(), 0) {
        for (size_t i = 1; i < s.Reports.size(); ++i)
            m_area[i] = areaOf(s.Reports[i]);
    }

    TResultsOverlay build() {
        TResultsOverlay out;
        out.Revision = m_s.Revision;
        out.Areas.resize(m_s.Areas.size());
        out.Exits.resize(m_s.Nodes.size());
        m_work.assign(m_s.Areas.size(), {});
        for (size_t i = 1; i < m_s.Reports.size(); ++i)
            if (const auto a = static_cast<size_t>(m_area[i]); a != 0)
                addRecord(out.Areas[a], m_work[a], m_s.Reports[i]);
        for (size_t a = 1; a < out.Areas.size(); ++a)
            finish(out.Areas[a], m_work[a]);
        exits(out);
        markCriticalPath(out);
        return out;
    }

private:
    QString n(double x) const { return FormatGeneral(x, m_sep); }

    // The area a record belongs to: the one joining its two nodes.
    int areaOf(const TReport& r) const {
        if (!IsNodeIndex(m_s, r.StartNode) || !IsNodeIndex(m_s, r.EndNode)) return 0;
        for (const int a : m_inc.areasOf(r.StartNode))
            if (OtherEnd(m_s.Areas[static_cast<size_t>(a)], r.StartNode) == r.EndNode) return a;
        return 0;
    }

    // The largest time and delay of an area's records.
    struct TAreaWork {
        double time = 0;
        double delay = 0;
        int records = 0;
    };

    void addRecord(TAreaResult& a, TAreaWork& w, const TReport& r) {
        const bool delay = congested(r);
        const TAreaState state = delay             ? TAreaState::Congested
                                 : nearCapacity(r) ? TAreaState::NearCapacity
                                                   : TAreaState::Free;
        a.State = std::max(a.State, state);

        w.time = std::max(w.time, r.Time);
        if (delay) w.delay = std::max(w.delay, r.Delay);
        // A hint is read at a glance; the report holds every flow.
        if (++w.records > kHintRecords) return;

        QString line = u"Поток №"_s + QString::number(m_flows.number(r.FlowNo));
        if (r.FlowStart == 0 && r.Merged == 1 && r.memberEnd() >= 2) {
            QStringList members;
            for (int j = 1; j <= r.memberEnd(); ++j)
                if (const int k = m_flows.number(r.inFlow(j)); k != 0)
                    members << QString::number(k);
            line += u" (слияние потоков №№ "_s + members.join(u", "_s) + u')';
        }
        line += u": N = "_s + n(r.People) + u"; q = "_s + n(r.Intensity) + u"; v = "_s +
                n(r.Speed) + u"; t = "_s + n(r.Time) + u"; T = "_s + n(r.TotalTime);
        if (delay) line += u"; задержка = "_s + n(r.Delay);
        if (!a.Hint.isEmpty()) a.Hint += u"\r\n"_s;
        a.Hint += line;
    }

    void finish(TAreaResult& a, const TAreaWork& w) const {
        if (a.State == TAreaState::None) return;
        a.TimeText = u"t = "_s + n(w.time) + u" мин."_s;
        if (a.State == TAreaState::Congested)
            a.DelayText = u"задержка "_s + n(w.delay) + u" мин."_s;
        a.Hint = u"Результаты расчета (q, v в м/мин; t, T, задержка в мин.):\r\n"_s + a.Hint;
        if (w.records > kHintRecords)
            a.Hint += u"\r\n… и еще потоков: "_s + QString::number(w.records - kHintRecords) +
                      u" (все они — в отчете)"_s;
    }

    // The latest arrival at every exit; the design exit is the first whose
    // latest arrival is the latest of all, as the run takes the design time.
    void exits(TResultsOverlay& out) {
        double design = 0;
        for (int i = 1; i <= NodeCount(m_s); ++i) {
            const TNode& node = m_s.Nodes[static_cast<size_t>(i)];
            if (node.Kind != KindExit || node.ArrivalCount <= 0) continue;
            double latest = 0;
            int flow = 0;
            for (int k = 1; k <= node.ArrivalCount && k < static_cast<int>(node.Arr.size()); ++k) {
                const TArrival& arrival = node.Arr[static_cast<size_t>(k)];
                if (k == 1 || latest < arrival.ArrTotalTime) {
                    latest = arrival.ArrTotalTime;
                    flow = static_cast<int>(arrival.ArrFlow);
                }
            }
            out.Exits[static_cast<size_t>(i)].Label = u"T = "_s + n(latest) + u" мин."_s;
            if (out.DesignExit == 0 || design < latest) {
                design = latest;
                out.DesignExit = i;
                m_lastFlow = flow;
            }
        }
    }

    // From the record that brings the last flow to the design exit upstream:
    // at every area the flow that came last is the one whose time the flow
    // carries on, so its record is the next step back.
    void markCriticalPath(TResultsOverlay& out) {
        if (out.DesignExit == 0) return;
        const int records = static_cast<int>(m_s.Reports.size());
        std::vector<std::vector<int>> endingAt(m_s.Nodes.size());
        for (int i = 1; i < records; ++i) {
            const int end = m_s.Reports[static_cast<size_t>(i)].EndNode;
            if (IsNodeIndex(m_s, end)) endingAt[static_cast<size_t>(end)].push_back(i);
        }
        auto latestOf = [&](int node, auto&& member) {
            int best = 0;
            for (const int i : endingAt[static_cast<size_t>(node)]) {
                const TReport& r = m_s.Reports[static_cast<size_t>(i)];
                if (member(r.FlowNo) &&
                    (best == 0 || m_s.Reports[static_cast<size_t>(best)].TotalTime < r.TotalTime))
                    best = i;
            }
            return best;
        };
        int current = latestOf(out.DesignExit, [&](int32_t flow) { return flow == m_lastFlow; });
        // Every record is taken once at most, whatever the records hold.
        std::vector<bool> seen(static_cast<size_t>(records), false);
        while (current != 0 && !seen[static_cast<size_t>(current)]) {
            seen[static_cast<size_t>(current)] = true;
            const TReport& r = m_s.Reports[static_cast<size_t>(current)];
            if (const int a = m_area[static_cast<size_t>(current)]; a != 0)
                out.Areas[static_cast<size_t>(a)].Critical = true;
            if (!IsNodeIndex(m_s, r.StartNode)) break;
            if (r.FlowStart != 0) {
                // A flow that starts at an entry other flows passed on their
                // way carries on their time only when it took it over.
                if (!(r.TotalTime > r.Time)) break;
                current = latestOf(r.StartNode, [&](int32_t flow) { return flow == r.FlowNo; });
            } else {
                current = latestOf(r.StartNode, [&](int32_t flow) {
                    for (int j = 1; j <= r.memberEnd(); ++j)
                        if (r.inFlow(j) == flow) return true;
                    return false;
                });
            }
        }
    }

    const TPipeLine& m_s;
    const QChar m_sep;
    const TIncidence m_inc;
    const ReportFlows m_flows;
    std::vector<int> m_area;       // [record] -> area, 0 when none joins its nodes
    std::vector<TAreaWork> m_work; // [area]
    int32_t m_lastFlow = 0;
};

} // namespace

TResultsOverlay BuildResultsOverlay(const TPipeLine& s, QChar sep) {
    return Builder(s, sep).build();
}
