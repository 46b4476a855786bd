// The whole run: tracing and flow numbers, exits and design time, the result
// line, repeated runs, and a long corridor.

#include "calc/graphcheck.h"
#include "calc/run.h"
#include "tests/calc/schemebuilder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Step {
    int area;
    int down;
    int flow;
    bool operator==(const Step&) const = default;
};

std::vector<Step> TraceOf(const TPipeLine& s, int area, int down) {
    TRunContext ctx;
    ctx.FlowCounter = 1;
    Trace(s, TIncidence(s), ctx, area, down, 1);
    std::vector<Step> steps;
    for (const TTraceEntry& e : ctx.TraceList)
        steps.push_back({e.Area, e.Down, e.Flow});
    return steps;
}

// (start node, end node, flow) of every record after the empty one.
std::vector<Step> Records(const TPipeLine& s) {
    std::vector<Step> out;
    for (size_t i = 1; i < s.Reports.size(); ++i)
        out.push_back({s.Reports[i].StartNode, s.Reports[i].EndNode, s.Reports[i].FlowNo});
    return out;
}

void ExpectSameRecords(const TPipeLine& a, const TPipeLine& b) {
    ASSERT_EQ(a.Reports.size(), b.Reports.size());
    for (size_t i = 0; i < a.Reports.size(); ++i) {
        const TReport &x = a.Reports[i], &y = b.Reports[i];
        EXPECT_TRUE(x.StartName == y.StartName && x.EndName == y.EndName && x.Merged == y.Merged &&
                    x.FlowStart == y.FlowStart && x.PathType == y.PathType &&
                    x.MobilityClass == y.MobilityClass && x.InFlows == y.InFlows &&
                    x.InIntensity == y.InIntensity && x.InWidth == y.InWidth &&
                    x.FlowNo == y.FlowNo && x.InCount == y.InCount && x.StartNode == y.StartNode &&
                    x.EndNode == y.EndNode && x.ProjArea == y.ProjArea && x.Density == y.Density &&
                    x.Width == y.Width && x.Time == y.Time && x.Speed == y.Speed &&
                    x.Intensity == y.Intensity && x.People == y.People && x.Length == y.Length &&
                    x.TotalTime == y.TotalTime && x.InletIntensity == y.InletIntensity &&
                    x.Delay == y.Delay && x.AccumTime == y.AccumTime)
            << "record " << i;
    }
    EXPECT_EQ(a.ExitTimes, b.ExitTimes);
    EXPECT_EQ(a.DesignTime, b.DesignTime);
}

// Two flows join at node 3 and pass a congested area, with different arrival
// times and accumulation time on; entry 1 carries a manual number.
TPipeLine CongestedScheme() {
    TPipeLine s =
        BuildScheme({{E, 20, 0.1, 0, u"В1"}, {E, 30}, {N}, {N}, {X}},
                    {{1, 3, 5, 1}, {2, 3, 6, 1.2}, {3, 4, 10, 1.5}, {4, 5, 3, 0.9, PathDoorway}});
    s.Settings.DifferentArrivalTimes = true;
    s.Settings.AccumulationTime = true;
    return s;
}

} // namespace

TEST(Trace, DepthFirstWithBranchNumbers) {
    // Chain E - A - X: one flow throughout.
    const TPipeLine chain = BuildScheme({{E, 10}, {N}, {X}}, {{1, 2}, {2, 3}});
    EXPECT_EQ(TraceOf(chain, 2, 3), (std::vector<Step>{{2, 3, 1}, {1, 2, 1}}));

    // X - A; A fed by B (itself fed by E1, E2) and by E3. A branch's number is
    // taken just before it is traced, after the branches before it.
    const TPipeLine tree = BuildScheme({{X}, {N}, {N}, {E, 10}, {E, 10}, {E, 10}},
                                       {{2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}});
    EXPECT_EQ(TraceOf(tree, 1, 1),
              (std::vector<Step>{{1, 1, 1}, {2, 2, 2}, {4, 3, 3}, {5, 3, 4}, {3, 2, 5}}));
}

TEST(Calculate, FlowNumbers) {
    struct {
        const char* what;
        TPipeLine scheme;
        std::vector<Step> records; // (start, end, flow) in calculation order
    } cases[] = {
        {"chain entry - node - exit",
         BuildScheme({{E, 10}, {N}, {X}}, {{1, 2}, {2, 3}}),
         {{1, 2, 1}, {2, 3, 1}}},
        {"each exit area starts its own list",
         BuildScheme({{X}, {E, 10}, {E, 10}}, {{1, 2}, {3, 1}}),
         {{2, 1, 1}, {3, 1, 2}}},
        {"two flows join below the exit area",
         BuildScheme({{X}, {N}, {E, 10}, {E, 10}}, {{1, 2}, {3, 2}, {4, 2}}),
         {{4, 2, 3}, {3, 2, 2}, {2, 1, 4}}},
        {"no exit: nothing is calculated",
         BuildScheme({{E, 10}, {N}, {E, 10}}, {{1, 2}, {2, 3}}),
         {}},
    };
    for (auto& c : cases) {
        Calculate(c.scheme, u'.');
        EXPECT_EQ(Records(c.scheme), c.records) << c.what;
    }
}

TEST(Calculate, ExitTimesAndResultLine) {
    // Exit 1 is fed by entry 2, exit 3 by entry 4; area 1 belongs to exit 3.
    TPipeLine s = BuildScheme({{X}, {E, 50}, {X}, {E, 20}}, {{4, 3, 5, 1}, {2, 1, 10, 1}});
    EXPECT_EQ(Calculate(s, u','), u"Итак, общее расчетное время эвакуации = 0,3 мин."_s);
    EXPECT_EQ(s.ExitTimes, (std::vector<long double>{0, 0.3, 0.13}));
    EXPECT_EQ(s.DesignTime, static_cast<long double>(0.3));

    s.Settings.Precision = 4; // 10 / 33 = 0.30303...
    EXPECT_EQ(Calculate(s, u'.'), u"Итак, общее расчетное время эвакуации = 0.303 мин."_s);

    TPipeLine none = BuildScheme({{E, 10}, {N}, {E, 10}}, {{1, 2}, {2, 3}});
    EXPECT_EQ(Calculate(none, u','), u"Итак, общее расчетное время эвакуации = 0 мин."_s);
    EXPECT_EQ(none.Reports.size(), 1u);
    EXPECT_EQ(none.ExitTimes, (std::vector<long double>{0}));
}

TEST(Calculate, FlowTracedOnThroughAnEntry) {
    // Exit 1 - node 2 - entry 3 (30 people) - entry 4 (20 people). Every area
    // touching an entry starts a flow with the people of its upstream node;
    // the area leaving entry 3 goes on from the time flow 1 reached it.
    TPipeLine s = BuildScheme({{X}, {N}, {E, 30}, {E, 20}}, {{1, 2}, {2, 3, 5}, {3, 4, 5}});
    Calculate(s, u'.');
    ASSERT_EQ(s.Reports.size(), 4u);
    const struct {
        int start, end;
        double people, time, total;
        uint8_t flowStart;
    } want[] = {
        {4, 3, 20, 0.13, 0.13, 1}, // D 0.4, v 39
        {3, 2, 30, 0.19, 0.32, 1}, // D 0.6, v 27; 0.13 + 0.19
        {2, 1, 30, 0.27, 0.59, 0}, // q 16.2 carried on, v 36.6
    };
    for (size_t i = 0; i < std::size(want); ++i) {
        const TReport& r = s.Reports[i + 1];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(r.StartNode, want[i].start);
        EXPECT_EQ(r.EndNode, want[i].end);
        EXPECT_EQ(r.People, want[i].people);
        EXPECT_DOUBLE_EQ(r.Time, want[i].time);
        EXPECT_DOUBLE_EQ(r.TotalTime, want[i].total);
        EXPECT_EQ(r.FlowStart, want[i].flowStart);
        EXPECT_EQ(r.FlowNo, 1);
    }
}

TEST(Calculate, LabelsInRecords) {
    TPipeLine s = CongestedScheme();
    Calculate(s, u'.');
    EXPECT_EQ(s.Reports[0].StartName, QString());
    const TReport& first = s.Reports[2]; // E1 is traced first, so calculated second
    EXPECT_EQ(first.StartName, u"В1"_s);
    EXPECT_EQ(first.EndName, u"3"_s);
}

TEST(Calculate, SecondRunGivesTheSameRecords) {
    TPipeLine once = CongestedScheme();
    Calculate(once, u'.');
    TPipeLine twice = CongestedScheme();
    Calculate(twice, u'.');
    Calculate(twice, u'.');
    ExpectSameRecords(once, twice);

    // Nothing of a run with accumulation time leaks into one without.
    TPipeLine fresh = CongestedScheme();
    fresh.Settings.AccumulationTime = false;
    Calculate(fresh, u'.');
    twice.Settings.AccumulationTime = false;
    Calculate(twice, u'.');
    ExpectSameRecords(fresh, twice);
}

TEST(Calculate, LongCorridor) {
    // 100,000 areas in a row: no recursion may follow the length.
    constexpr int areas = 100000;
    TPipeLine s;
    s.Settings.Precision = 2;
    s.Nodes.resize(areas + 2);
    s.Areas.resize(areas + 1);
    for (int i = 1; i <= areas + 1; ++i) {
        TNode& n = s.Nodes[static_cast<size_t>(i)];
        n.Kind = i == 1 ? KindEntry : i == areas + 1 ? KindExit : KindNode;
        n.People = i == 1 ? 40 : 0;
        n.ProjArea = 0.1;
        n.Number = DefaultNumber();
    }
    for (int i = 1; i <= areas; ++i)
        s.Areas[static_cast<size_t>(i)] = {i, i + 1, 1, 1, 1, PathHorizontal};
    ASSERT_EQ(CheckScheme(s), QString());
    Calculate(s, u'.');
    ASSERT_EQ(s.Reports.size(), static_cast<size_t>(areas) + 1);
    EXPECT_EQ(s.Reports.back().FlowNo, 1);
    EXPECT_GT(s.DesignTime, 0);
}

// Values the input check refuses, calculated anyway: a result that is not a
// finite number is refused, never printed as "INF", and no records are left
// for a report.
TEST(Calculate, RefusesResultsThatAreNotFinite) {
    struct {
        const char* what;
        TPipeLine scheme;
        QString fault;
    } cases[] = {
        {"subnormal width", BuildScheme({{E, 40}, {X}}, {{1, 2, 12.5, 2.51e-310}}),
         u"Ошибка: Расчет на участке №1-2 дал значение, которое не является конечным числом; "
         u"проверьте исходные данные;\r\n"_s},
        {"huge projection area and crowd at a merge",
         BuildScheme({{E, 200'000'000, 1.1e301}, {E, 40}, {N}, {X}},
                     {{1, 3, 12.5, 1.2}, {2, 3, 5, 1}, {3, 4, 10, 1, PathDoorway}}),
         u"Ошибка: Расчет на участке №3-4 дал значение, которое не является конечным числом; "
         u"проверьте исходные данные;\r\n"_s},
    };
    for (auto& c : cases) {
        QString fault = u"stale"_s;
        EXPECT_EQ(Calculate(c.scheme, u'.', &fault), QString()) << c.what;
        EXPECT_EQ(fault, c.fault) << c.what;
        EXPECT_EQ(c.scheme.Reports.size(), 1u) << c.what;
        EXPECT_EQ(c.scheme.ExitTimes, (std::vector<long double>{0})) << c.what;
        EXPECT_EQ(c.scheme.DesignTime, 0) << c.what;
    }
    TPipeLine fine = BuildScheme({{E, 40}, {X}}, {{1, 2}});
    QString fault = u"stale"_s;
    EXPECT_FALSE(Calculate(fine, u'.', &fault).isEmpty());
    EXPECT_EQ(fault, QString());
}
