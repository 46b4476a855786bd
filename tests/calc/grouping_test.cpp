// Which flows at a node go on together.

#include "calc/grouping.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct GroupCase {
    const char* what;
    std::vector<double> atU; // time each flow reached the upstream node
    std::vector<double> atD; // time it would reach the downstream node alone
    bool differentTimes;
    std::vector<int> compact; // g(1..n)
    int compactCount;         // G
    std::vector<int> byFirst;
    int byFirstCount; // n, unless the option is off
};

std::vector<int> Groups(const GroupCase& c, TGroupNumbering numbering, int& count) {
    TNode u, d;
    // Earlier arrivals at d are not part of the grouping.
    d.arrival(1).ArrTotalTime = 99;
    d.ArrivalCount = 1;
    for (size_t m = 0; m < c.atU.size(); ++m) {
        u.arrival(++u.ArrivalCount).ArrTotalTime = c.atU[m];
        d.arrival(++d.ArrivalCount).ArrTotalTime = c.atD[m];
    }
    TGrouping out;
    GroupArrivals(u, d, numbering, c.differentTimes, out);
    count = out.Count;
    return {out.Group.begin() + 1, out.Group.end()};
}

} // namespace

TEST(GroupArrivals, BothNumberings) {
    const GroupCase cases[] = {
        {"one arrival", {0.4}, {0.6}, true, {1}, 1, {1}, 1},
        {"same time at u always joins", {0.5, 0.5}, {0.9, 1.4}, true, {1, 1}, 1, {1, 1}, 2},
        {"later one does not catch up", {0.5, 0.7}, {0.9, 1.1}, true, {1, 2}, 2, {1, 2}, 2},
        {"later one catches up", {0.5, 0.7}, {0.9, 0.9}, true, {1, 1}, 1, {1, 1}, 2},
        {"flow 1 reached u later and catches up",
         {0.7, 0.5},
         {0.8, 0.9},
         true,
         {1, 1},
         1,
         {1, 1},
         2},
        {"flow 1 reached u later and stays behind",
         {0.7, 0.5},
         {1.0, 0.9},
         true,
         {1, 2},
         2,
         {1, 2},
         2},
        {"only 3 meets 1", {0.1, 0.5, 0.3}, {0.5, 0.9, 0.5}, true, {1, 2, 1}, 2, {1, 2, 1}, 3},
        // 1 meets 2, 2 meets 4, 3 meets 4, no other pair: in pair order 2 and
        // then 4 take label 1, and 3 takes 4's label, so all go as one.
        {"meetings in a chain form one group",
         {0.1, 0.3, 0.4, 0.2},
         {0.6, 0.5, 0.7, 0.8},
         true,
         {1, 1, 1, 1},
         1,
         {1, 1, 1, 1},
         4},
        // 1 meets 3, 2 meets 4, 3 meets 4, no other pair: when (3,4) comes,
        // both carry other labels already, so the two pairs stay apart.
        {"no full union of sets",
         {0.1, 0.4, 0.3, 0.2},
         {0.6, 0.7, 0.5, 0.8},
         true,
         {1, 2, 1, 2},
         2,
         {1, 2, 1, 2},
         4},
        {"option off: one group",
         {0.5, 0.7, 2.0},
         {0.9, 1.1, 3.0},
         false,
         {1, 1, 1},
         1,
         {1, 1, 1},
         1},
        {"no arrivals", {}, {}, false, {}, 0, {}, 0},
    };
    for (const GroupCase& c : cases) {
        int count = 0;
        EXPECT_EQ(Groups(c, TGroupNumbering::Compact, count), c.compact) << c.what;
        EXPECT_EQ(count, c.compactCount) << c.what;
        EXPECT_EQ(Groups(c, TGroupNumbering::ByFirstMember, count), c.byFirst) << c.what;
        EXPECT_EQ(count, c.byFirstCount) << c.what;
    }
}
