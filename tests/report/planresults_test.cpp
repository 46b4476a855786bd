// The results of a calculation worked out for the plan: the state of every
// area, its texts and records, the exits, the design exit and its path.
#include "calc/run.h"
#include "report/planresults.h"
#include "report/reportflows.h"
#include "tests/calc/schemebuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

TResultsOverlay calculated(TPipeLine& s) {
    Calculate(s, u',');
    return BuildResultsOverlay(s, u',');
}

} // namespace

// Twenty people walk a wide corridor freely and queue at a narrow door.
TEST(PlanResults, CongestedDoorAndFreeCorridor) {
    TPipeLine s = BuildScheme({{E, 20}, {N}, {X}}, {{1, 2, 10, 2}, {2, 3, 1, 0.8, PathDoorway}});
    s.Revision = 7;
    const TResultsOverlay r = calculated(s);
    EXPECT_EQ(r.Revision, 7u);
    ASSERT_EQ(r.Areas.size(), 3u);

    const TAreaResult& corridor = r.Areas[1];
    EXPECT_EQ(corridor.State, TAreaState::Free); // q 8 of the 16.5 it carries
    EXPECT_EQ(corridor.TimeText, u"t = 0,12 мин."_s);
    EXPECT_TRUE(corridor.DelayText.isEmpty());

    const TAreaResult& door = r.Areas[2];
    EXPECT_EQ(door.State, TAreaState::Congested); // q 20 arrives, 19.6 passes
    EXPECT_EQ(door.TimeText, u"t = 0,4 мин."_s);
    EXPECT_EQ(door.DelayText, u"задержка 0,33 мин."_s);
    EXPECT_EQ(door.Hint, u"Результаты расчета (q, v в м/мин; t, T, задержка в мин.):\r\n"
                         u"Поток №1: N = 20; q = 5,5; v = 15; t = 0,4; T = 0,52; "
                         u"задержка = 0,33"_s);

    EXPECT_EQ(r.DesignExit, 3);
    EXPECT_EQ(r.Exits[3].Label, u"T = 0,52 мин."_s);
    EXPECT_TRUE(r.Exits[1].Label.isEmpty());
    EXPECT_TRUE(corridor.Critical);
    EXPECT_TRUE(door.Critical);
}

// The state of an area from its records: the largest intensity a path
// carries depends on its type and the flow's mobility group, and the worst
// record of the area counts.
TEST(PlanResults, StateFollowsTheIntensityThePathCarries) {
    struct Case {
        const char* what;
        uint8_t pathType;
        uint8_t mobilityClass; // group + 1
        bool flowStart;
        double intensity; // the intensity that entered the area
        TAreaState state;
    } cases[] = {
        {"first area, q 8", PathHorizontal, 1, true, 8, TAreaState::Free},
        {"first area at 90 % of 16.5", PathHorizontal, 1, true, 14.85, TAreaState::NearCapacity},
        {"first area just under 90 %", PathHorizontal, 1, true, 14.84, TAreaState::Free},
        {"doorway, 18 of 19.6", PathDoorway, 1, false, 18, TAreaState::NearCapacity},
        {"doorway, 19.6 is already too much", PathDoorway, 1, false, 19.6, TAreaState::Congested},
        {"stairs up, 10 of 11", PathStairsUp, 1, false, 10, TAreaState::NearCapacity},
        {"stairs down, 10 of 16", PathStairsDown, 1, false, 10, TAreaState::Free},
        {"M2 horizontal, 9 of 9.69", PathHorizontal, 2, false, 9, TAreaState::NearCapacity},
        {"M2 horizontal, 9.7", PathHorizontal, 2, false, 9.7, TAreaState::Congested},
        {"M4 on stairs carries nothing", PathStairsDown, 4, false, 1, TAreaState::Congested},
    };
    for (const Case& c : cases) {
        TPipeLine s = BuildScheme({{E, 10}, {X}}, {{1, 2, 10, 1, c.pathType}});
        s.Reports.assign(2, TReport{}); // record 0 is never used
        TReport& r = s.Reports[1];
        r.StartNode = 1;
        r.EndNode = 2;
        r.FlowNo = 1;
        r.PathType = c.pathType;
        r.MobilityClass = c.mobilityClass;
        r.FlowStart = c.flowStart ? 1 : 0;
        r.Merged = 1;
        r.Intensity = c.intensity;
        r.InletIntensity = c.flowStart ? 0 : c.intensity;
        EXPECT_EQ(BuildResultsOverlay(s, u',').Areas[1].State, c.state) << c.what;

        // A second, free record of the same area does not make it better.
        TReport free = r;
        free.FlowNo = 2;
        free.FlowStart = 1;
        free.Intensity = 1;
        s.Reports.push_back(free);
        EXPECT_EQ(BuildResultsOverlay(s, u',').Areas[1].State, std::max(c.state, TAreaState::Free))
            << c.what;
    }
}

// Two flows join on the way to exit 6; the one from far away comes later, so
// its branch and the joint area are the path of the design time. The small
// tree of exit 7 has its own time and no part in it.
TEST(PlanResults, DesignExitAndThePathOfItsLastFlow) {
    TPipeLine s =
        BuildScheme({{E, 20}, {E, 20}, {N}, {E, 10}, {N}, {X}, {X}},
                    {{1, 3, 5, 1}, {2, 5, 40, 1}, {5, 3, 5, 1}, {3, 6, 10, 2}, {4, 7, 5, 1}});
    const TResultsOverlay r = calculated(s);

    EXPECT_EQ(r.DesignExit, 6);
    EXPECT_FALSE(r.Exits[6].Label.isEmpty());
    EXPECT_FALSE(r.Exits[7].Label.isEmpty());
    const bool critical[] = {false, false, true, true, true, false};
    for (int a = 1; a <= 5; ++a)
        EXPECT_EQ(r.Areas[static_cast<size_t>(a)].Critical, critical[a]) << "area " << a;

    // The joint flow names the flows it was made of as the reports number them.
    const ReportFlows flows(s.Reports);
    int joint = 0;
    for (size_t i = 1; i < s.Reports.size(); ++i)
        if (s.Reports[i].EndNode == 6) joint = static_cast<int>(i);
    ASSERT_NE(joint, 0);
    const TReport& rec = s.Reports[static_cast<size_t>(joint)];
    const QString head = u"Поток №"_s + QString::number(flows.number(rec.FlowNo)) +
                         u" (слияние потоков №№ "_s +
                         QString::number(flows.number(rec.InFlows[1])) + u", "_s +
                         QString::number(flows.number(rec.InFlows[2])) + u"): N = 40;"_s;
    EXPECT_TRUE(r.Areas[4].Hint.contains(head)) << r.Areas[4].Hint.toStdString();
}

// An area many flows pass lists a dozen of them in its hint and says how
// many more the report holds; its label shows the largest time of all.
TEST(PlanResults, HintOfABusyAreaStaysShort) {
    TPipeLine s = BuildScheme({{E, 10}, {X}}, {{1, 2}});
    s.Reports.assign(1, TReport{});
    for (int k = 1; k <= 14; ++k) {
        TReport& r = s.Reports.emplace_back();
        r.StartNode = 1;
        r.EndNode = 2;
        r.FlowNo = k;
        r.PathType = PathHorizontal;
        r.MobilityClass = 1;
        r.FlowStart = 1;
        r.Intensity = 1;
        r.Time = k == 13 ? 2.5 : 0.1;
    }
    const TResultsOverlay r = BuildResultsOverlay(s, u',');
    const QStringList lines = r.Areas[1].Hint.split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 14); // the heading, 12 flows, the rest
    EXPECT_TRUE(lines[12].startsWith(u"Поток №12: "_s));
    EXPECT_EQ(lines[13], u"… и еще потоков: 2 (все они — в отчете)"_s);
    EXPECT_EQ(r.Areas[1].TimeText, u"t = 2,5 мин."_s);
}
