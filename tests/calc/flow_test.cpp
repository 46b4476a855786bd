// One area at a time: flow start, carrying on, joint flows, congestion, and
// the rounding points, on the worked examples at precision 2.

#include "calc/flow.h"
#include "calc/run.h"
#include "tests/calc/schemebuilder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// One checked result: `name` is printed when `got` differs from `want`.
struct Field {
    const char* name;
    double got;
    double want;
};

// EXPECT_DOUBLE_EQ allows only a few ULPs, so rounded results must hit the same stored double as
// the expected decimal.
void ExpectFields(const char* what, std::initializer_list<Field> fields) {
    for (const Field& f : fields)
        EXPECT_DOUBLE_EQ(f.got, f.want) << what << ": " << f.name;
}

// Entries 1..InCount as the reports read them.
std::vector<int32_t> InFlows(const TReport& r) {
    // Index 0 of the per-input vectors is unused: the reports count inputs from 1, as the {0, ...}
    // in the expected InIntensity and InWidth show.
    std::vector<int32_t> flows;
    for (int j = 1; j <= r.InCount; ++j)
        flows.push_back(r.inFlow(j));
    return flows;
}

void ExpectValues(const std::vector<double>& got, const std::vector<double>& want,
                  const char* what) {
    // ASSERT here only leaves this helper, but it keeps the loop from indexing past a shorter
    // vector.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_DOUBLE_EQ(got[i], want[i]) << what << " [" << i << "]";
}

// Two entries joined at node 3: E1 (20 people) over 5 m x 1 m and E2 (30) over
// 6 m x 1.2 m, then 10 m of horizontal path of width `width` to the exit.
TPipeLine TwoEntryMerge(double width) {
    // The last area's width decides congestion: 2.5 m takes the joint flow freely, and 1.5 m
    // forces a delay.
    return BuildScheme({{E, 20}, {E, 30}, {N}, {X}},
                       {{1, 3, 5, 1}, {2, 3, 6, 1.2}, {3, 4, 10, width}});
}

} // namespace

// Cases pin both rounding rules. 1.125 and 0.125 are stored exactly and round to even (1.12,
// 0.12). 0.165 is stored a little above the tie and goes up to 0.17. Negative values round the
// same way.
TEST(RoundToPrecision, TiesToEvenOnTheStoredValue) {
    const struct {
        double x;
        int precision;
        double want;
    } cases[] = {
        {1.125, 2, 1.12},
        {0.125, 2, 0.12},
        {0.126, 2, 0.13},
        {0.165, 2, 0.17}, // stored just above the tie; 0.16 by double division
        {-0.125, 2, -0.12},
        {2.25, 1, 2.2},
        {2.71828, 4, 2.7183},
        {7, 3, 7},
        {1.23456789012, 9, 1.23456789},
        {0.3, 2, 0.3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundToPrecision(c.x, c.precision), c.want)
            << c.x << " at " << c.precision;
}

// D = 50 × 0.1 / (10 × 1) = 0.5. The time is 10 / 33 = 0.303, rounded to 0.3, and as the first
// area it is also T.
TEST(CalculateArea, FlowStart) {
    TPipeLine s = BuildScheme({{E, 50}, {X}}, {{1, 2, 10, 1}});
    Calculate(s, u'.');
    ASSERT_EQ(s.Reports.size(), 2u);
    const TReport& r = s.Reports[1];
    ExpectFields("flow start", {{"D", r.Density, 0.5},
                                {"q", r.Intensity, 16.5},
                                {"v", r.Speed, 33},
                                {"t", r.Time, 0.3},
                                {"T", r.TotalTime, 0.3},
                                {"N", r.People, 50},
                                {"f", r.ProjArea, 0.1},
                                {"inlet q", r.InletIntensity, 0},
                                {"delay", r.Delay, 0}});
    EXPECT_EQ(r.FlowStart, 1);
    EXPECT_EQ(r.Merged, 1);
    EXPECT_EQ(r.MobilityClass, 1);
    EXPECT_EQ(r.FlowNo, 1);
    EXPECT_EQ(r.InCount, 0);
    EXPECT_EQ(r.StartNode, 1);
    EXPECT_EQ(r.EndNode, 2);
}

// D1 = 20 × 0.1 / (5 × 1) = 0.4 and t1 = 5 / 39 = 0.128, giving 0.13. D2 = 30 × 0.1 / (6 × 1.2) =
// 0.4167, giving 0.42, and t2 = 6 / 37.8 = 0.159, giving 0.16. The joint T is the later arrival
// 0.16 plus 10 / 48.73 = 0.21. A joint area has no start density, so D is 0.
TEST(CalculateArea, TwoEntriesJoin) {
    TPipeLine s = TwoEntryMerge(2.5);
    Calculate(s, u'.');
    ASSERT_EQ(s.Reports.size(), 4u);
    // Traced as exit area (flow 1), E1 (flow 2), E2 (flow 3); calculated upstream first, E2 first.
    const TReport &e2 = s.Reports[1], &e1 = s.Reports[2], &joint = s.Reports[3];
    ExpectFields("E1", {{"D", e1.Density, 0.4},
                        {"q", e1.Intensity, 15.6},
                        {"v", e1.Speed, 39},
                        {"t", e1.Time, 0.13},
                        {"T", e1.TotalTime, 0.13}});
    ExpectFields("E2", {{"D", e2.Density, 0.42},
                        {"q", e2.Intensity, 15.78},
                        {"v", e2.Speed, 37.8},
                        {"t", e2.Time, 0.16},
                        {"T", e2.TotalTime, 0.16}});
    // Q = rounded(15.78 * 1.2) + 15.6 = 34.54; an unrounded 34.536 would give q 13.81.
    ExpectFields("joint", {{"q", joint.Intensity, 13.82},
                           {"inlet q", joint.InletIntensity, 13.82},
                           {"v", joint.Speed, 48.73},
                           {"t", joint.Time, 0.21},
                           {"T", joint.TotalTime, 0.37},
                           {"N", joint.People, 50},
                           {"f", joint.ProjArea, 0.1},
                           {"D", joint.Density, 0}});
    EXPECT_EQ(joint.Merged, 1);
    EXPECT_EQ(joint.FlowStart, 0);
    EXPECT_EQ(joint.FlowNo, 4);
    EXPECT_EQ(joint.InCount, 2);
    EXPECT_EQ(InFlows(joint), (std::vector<int32_t>{3, 2}));
    ExpectValues(joint.InIntensity, {0, 15.78, 15.6}, "InIntensity");
    ExpectValues(joint.InWidth, {0, 1.2, 1}, "InWidth");
}

// The inlet 34.54 / 1.5 = 23.03 exceeds what the path carries, so q drops to 13.5 at 15 m/min.
// Then t = 10 / 15 = 0.67 plus the 0.1 delay, giving 0.77, and T = 0.16 + 0.77 = 0.93. Only the
// accumulation time depends on the setting.
TEST(CalculateArea, CongestedJoin) {
    for (bool accumulation : {true, false}) {
        TPipeLine s = TwoEntryMerge(1.5);
        s.Settings.AccumulationTime = accumulation;
        Calculate(s, u'.');
        const TReport& r = s.Reports.back();
        ExpectFields(accumulation ? "accumulation on" : "accumulation off",
                     {{"inlet q", r.InletIntensity, 23.03},
                      {"q", r.Intensity, 13.5},
                      {"v", r.Speed, 15},
                      {"delay", r.Delay, 0.1},
                      {"accumulation", r.AccumTime, accumulation ? 0.25 : 0},
                      {"t", r.Time, 0.77},
                      {"T", r.TotalTime, 0.93}});
    }
}

TEST(CalculateArea, JointFlowCarriesItsPeopleOn) {
    // The joint flow's 50 people reach the next area, not the 30 of the first
    // flow that reached the node: the delay there needs all of them.
    TPipeLine s = BuildScheme({{E, 20}, {E, 30}, {N}, {N}, {X}},
                              {{1, 3, 5, 1}, {2, 3, 6, 1.2}, {3, 4, 10, 2.5}, {4, 5, 4, 1}});
    // The inlet 34.55 is the joint's 13.82 × 2.5 entering a 1 m path. The continuing area is not a
    // merge (Merged 0).
    Calculate(s, u'.');
    EXPECT_EQ(s.Nodes[4].Arr[1].ArrPeople, 50);
    const TReport& r = s.Reports.back();
    ExpectFields("after the join", {{"N", r.People, 50},
                                    {"inlet q", r.InletIntensity, 34.55},
                                    {"q", r.Intensity, 13.5},
                                    {"delay", r.Delay, 0.23}});
    EXPECT_EQ(r.Merged, 0);
}

// The seeded arrival reaches node 1 at T = 1.0 with 10 people. t = 5 / 88.87 = 0.056, rounded to
// 0.06, gives T 1.06. A carried flow keeps its number 7 and does not advance the flow counter.
TEST(CalculateArea, OneFlowCarriedOn) {
    TPipeLine s = BuildScheme({{N}, {X}}, {{1, 2, 5, 1.5}});
    SeedArrivals(s, 1, {{7, 10, 0.1, 8.33, 1.2, 1.0}});
    TRunContext ctx;
    ctx.FlowCounter = 9;
    CalculateArea(s, ctx, 1, 2, 99);
    ASSERT_EQ(s.Reports.size(), 1u);
    const TReport& r = s.Reports[0];
    // rounded(rounded(8.33 * 1.2) / 1.5): the product becomes 10.0 first.
    ExpectFields("carried", {{"q", r.Intensity, 6.67},
                             {"v", r.Speed, 88.87},
                             {"t", r.Time, 0.06},
                             {"T", r.TotalTime, 1.06},
                             {"N", r.People, 10}});
    EXPECT_EQ(r.Merged, 0);
    EXPECT_EQ(r.FlowNo, 7);
    EXPECT_EQ(ctx.FlowCounter, 9);
    EXPECT_EQ(s.Nodes[2].ArrivalCount, 1);
}

// The expected values fit 2.5 + 3.75 × width; for example, 0.85 gives 5.6875. EXPECT_EQ is exact,
// so any rounding to 5.69 would fail.
TEST(CalculateArea, CongestedDoorwayIntensityStaysUnrounded) {
    const struct {
        double width;
        double q;
    } cases[] = {{1.2, 7.0}, {0.85, 5.6875}, {1.6, 8.5}};
    for (const auto& c : cases) {
        TPipeLine s = BuildScheme({{N}, {X}}, {{1, 2, 2, c.width, PathDoorway}});
        SeedArrivals(s, 1, {{1, 10, 0.1, 20, 1.2 * 1.6, 0.5}});
        TRunContext ctx;
        CalculateArea(s, ctx, 1, 2, 1);
        EXPECT_EQ(s.Reports[0].Intensity, c.q) << c.width;
        EXPECT_EQ(s.Reports[0].Speed, 15) << c.width;
    }
}

// With separate arrival times, each group gets its own report listing only its own flow. Each T is
// its own arrival plus the same 0.1.
TEST(CalculateArea, SeparateGroupsGoOnAlone) {
    TPipeLine s = BuildScheme({{N}, {X}}, {{1, 2, 10, 1}});
    s.Settings.DifferentArrivalTimes = true;
    SeedArrivals(s, 1, {{3, 10, 0.1, 4, 1, 0.1}, {5, 10, 0.1, 4, 1, 0.5}});
    TRunContext ctx;
    CalculateArea(s, ctx, 1, 2, 1);
    ASSERT_EQ(s.Reports.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const TReport& r = s.Reports[i];
        EXPECT_EQ(r.InCount, 2);
        EXPECT_EQ(InFlows(r), (std::vector<int32_t>{i == 0 ? 3 : 5, 0}));
        EXPECT_EQ(r.Merged, 0);
        EXPECT_DOUBLE_EQ(r.TotalTime, (i == 0 ? 0.1 : 0.5) + 0.1);
    }
    EXPECT_EQ(s.Nodes[2].ArrivalCount, 2);
}

TEST(CalculateArea, MoreThanTwoHundredFlowsAtANode) {
    constexpr int entries = 250;
    TPipeLine s = BuildScheme({{N}, {X}}, {{1, 2, 10, 10}});
    for (int i = 0; i < entries; ++i) {
        // Entries are appended after nodes 1 and 2. NodeCount(s), read right after the append, is
        // the new entry's own number.
        TNode& n = s.Nodes.emplace_back();
        n.Kind = KindEntry;
        n.People = 2;
        n.ProjArea = 0.1;
        n.Number = DefaultNumber();
        TArea& a = s.Areas.emplace_back();
        a.Node1 = NodeCount(s);
        a.Node2 = 1;
        a.Length = 10;
        a.Width = 1;
        a.PathType = PathHorizontal;
    }
    Calculate(s, u'.');
    EXPECT_EQ(s.Nodes[1].ArrivalCount, entries);
    ASSERT_EQ(s.Nodes[2].ArrivalCount, 1);
    const TReport& joint = s.Reports.back();
    EXPECT_EQ(joint.InCount, entries);
    EXPECT_EQ(joint.People, 2 * entries);
    // One slot per entry plus the unused slot 0.
    EXPECT_EQ(joint.InFlows.size(), static_cast<size_t>(entries) + 1);
    // Branches are numbered 2..251 in area order and calculated in reverse.
    EXPECT_EQ(joint.InFlows[1], entries + 1);
    EXPECT_EQ(joint.InFlows[entries], 2);
    // Entries take flows 2..251, so the joint flow is 252.
    EXPECT_EQ(joint.FlowNo, entries + 2);
}

TEST(CalculateArea, ExtendedAndDoubleSumOfTheArrivalTime) {
    // The standard variant rounds T + t; the mobility variant keeps the sum.
    for (bool mobility : {false, true}) {
        TPipeLine s = BuildScheme({{N}, {X}}, {{1, 2, 20, 1}});
        SeedArrivals(s, 1, {{1, 10, 0.1, 4, 1, 0.1}});
        TRunContext ctx;
        (mobility ? CalculateAreaMobility : CalculateArea)(s, ctx, 1, 2, 1);
        // 0.1 + 0.2 as doubles is not the double 0.3. The exact EXPECT_EQ therefore tells the
        // rounded sum apart from the kept one.
        EXPECT_EQ(s.Reports[0].Time, 0.2);
        EXPECT_EQ(s.Reports[0].TotalTime, mobility ? 0.1 + 0.2 : 0.3) << mobility;
    }
}
