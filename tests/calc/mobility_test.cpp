// The variant for mobility groups: each flow keeps its group, joint flows are
// made per group.

#include "calc/flow.h"
#include "calc/run.h"
#include "tests/calc/schemebuilder.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(Mobility, EntryUsesItsGroupsTable) {
    // Entry E1 (M2) and E2 (no restriction) join at node 3.
    TPipeLine s = BuildScheme({{E, 25, 0.1, 1}, {E, 30}, {N}, {X}},
                              {{1, 3, 10, 1}, {2, 3, 6, 1.2}, {3, 4, 10, 2.5}});
    Calculate(s, u'.');
    ASSERT_EQ(s.Reports.size(), 4u);
    const TReport& m2 = s.Reports[2];
    EXPECT_EQ(m2.MobilityClass, 2);
    EXPECT_DOUBLE_EQ(m2.Density, 0.25);
    EXPECT_DOUBLE_EQ(m2.Speed, 24.01); // 39 without restriction
    EXPECT_DOUBLE_EQ(m2.Intensity, 5.9);
    EXPECT_DOUBLE_EQ(m2.Time, 0.42);
    EXPECT_EQ(s.Reports[1].MobilityClass, 1);
    // Option off: one joint flow in the group of the node's first arrival (E2's).
    const TReport& joint = s.Reports[3];
    EXPECT_EQ(joint.MobilityClass, 1);
    EXPECT_EQ(joint.People, 55);
    // Only one member shares that group: the flow keeps E2's number.
    EXPECT_EQ(joint.Merged, 0);
    EXPECT_EQ(joint.FlowNo, 3);
}

TEST(Mobility, JointFlowPerGroup) {
    const struct {
        const char* what;
        bool differentTimes;
        uint8_t group1, group2, group3;
        std::vector<int> classes; // MobilityClass of each record
        std::vector<int> flows;   // FlowNo of each record
        std::vector<double> speeds;
        int merged;
    } cases[] = {
        // Flows 1 and 2 meet (same time at the node), each alone in its
        // group, so neither takes a new number; both records carry q = 2 + 4
        // in their own group's relation. Flow 3 goes on alone.
        {"M2 and unrestricted, option on",
         true,
         1,
         0,
         1,
         {2, 1, 2},
         {1, 2, 3},
         {23.71, 93.33, 30},
         0},
        // One joint flow of all three in M2, where flows 1 and 3 make it new; q = 7.
        {"option off: the group of the first arrival", false, 1, 0, 1, {2}, {10}, {20.83}, 1},
        {"three flows of one group", true, 2, 2, 2, {3}, {10}, {70}, 1},
    };
    for (const auto& c : cases) {
        TPipeLine s = BuildScheme({{N}, {X}}, {{1, 2, 10, 1}});
        s.Settings.DifferentArrivalTimes = c.differentTimes;
        // The third flow reaches the node later and is not caught, except
        // when the option is off.
        SeedArrivals(s, 1,
                     {{1, 20, 0.1, 2, 1, 0.5, c.group1},
                      {2, 30, 0.1, 4, 1, 0.5, c.group2},
                      {3, 10, 0.1, 1, 1, c.group3 == 2 ? 0.5 : 9, c.group3}});
        TRunContext ctx;
        ctx.FlowCounter = 9;
        CalculateAreaMobility(s, ctx, 1, 2, 1);
        std::vector<int> classes, flows;
        std::vector<double> speeds;
        for (const TReport& r : s.Reports) {
            classes.push_back(r.MobilityClass);
            flows.push_back(r.FlowNo);
            speeds.push_back(r.Speed);
        }
        EXPECT_EQ(classes, c.classes) << c.what;
        EXPECT_EQ(flows, c.flows) << c.what;
        ASSERT_EQ(speeds.size(), c.speeds.size()) << c.what;
        for (size_t i = 0; i < speeds.size(); ++i)
            EXPECT_DOUBLE_EQ(speeds[i], c.speeds[i]) << c.what;
        EXPECT_EQ(s.Reports[0].Merged, c.merged) << c.what;
    }
}

TEST(Mobility, DelayIsNeverNegative) {
    // M2 on a horizontal path is congested above 9.69 but its congested
    // intensity is 9.84: the delay formula would go negative.
    for (bool accumulation : {false, true}) {
        TPipeLine s = BuildScheme({{N}, {X}}, {{1, 2, 10, 1}});
        s.Settings.AccumulationTime = accumulation;
        SeedArrivals(s, 1, {{1, 10, 0.1, 9.75, 1, 0.5, 1}});
        TRunContext ctx;
        CalculateAreaMobility(s, ctx, 1, 2, 1);
        const TReport& r = s.Reports[0];
        EXPECT_DOUBLE_EQ(r.Intensity, 9.84);
        EXPECT_DOUBLE_EQ(r.Speed, 10.93);
        EXPECT_EQ(r.Delay, 0);
        EXPECT_DOUBLE_EQ(r.Time, 0.91);
        EXPECT_DOUBLE_EQ(r.AccumTime, accumulation ? 0.1 : 0); // 1 / 9.84, unchanged
    }
}
