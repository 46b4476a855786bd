/*
 * Sorts the flows waiting at an upstream node into groups that go on together. It compares their
 * times at the node with their provisional times one area downstream. The result lands in
 * out.Group and out.Count, and the Label and Rank lists stay in `out` to be reused. Index 0 of
 * every list is unused.
 */
#include "calc/grouping.h"

void GroupArrivals(const TNode& u, const TNode& d, TGroupNumbering numbering,
                   bool differentArrivalTimes, TGrouping& out) {
    const int n = u.ArrivalCount;
    out.Group.assign(static_cast<size_t>(n) + 1, 0);
    if (n == 0) {
        out.Count = 0; // no flow, no group to carry on
        return;
    }
    if (!differentArrivalTimes) {
        for (int m = 1; m <= n; ++m)
            out.Group[static_cast<size_t>(m)] = 1;
        out.Count = 1;
        return;
    }

    // The flows of u are the last n arrivals of d: with 5 arrivals at d and n = 3, s = 2 and td(1)
    // reads d.Arr[3].
    const int s = d.ArrivalCount - n;
    auto tu = [&](int m) { return u.Arr[static_cast<size_t>(m)].ArrTotalTime; };
    auto td = [&](int m) { return d.Arr[static_cast<size_t>(s + m)].ArrTotalTime; };

    // Not a full union of sets: a pair whose members both carry other labels
    // already is left apart.
    std::vector<int>& label = out.Label;
    label.resize(static_cast<size_t>(n) + 1);
    for (int m = 1; m <= n; ++m)
        label[static_cast<size_t>(m)] = m;
    for (int i = 1; i < n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            const bool meet =
                (tu(i) >= tu(j) && td(i) <= td(j)) || (tu(j) >= tu(i) && td(j) <= td(i));
            if (!meet) continue;
            int& li = label[static_cast<size_t>(i)];
            int& lj = label[static_cast<size_t>(j)];
            if (lj == j)
                lj = li;
            else if (li == i)
                li = lj;
        }
    }

    std::vector<int>& rank = out.Rank;
    rank.assign(static_cast<size_t>(n) + 1, 0);
    // Example with n = 3 where only flows 1 and 2 meet, so the labels are 1, 1, 3: Compact gives
    // groups 1, 1, 2 and Count 2; ByFirstMember gives 1, 1, 3 and Count 3.
    int counter = 1;
    for (int m = 1; m <= n; ++m) {
        int& r = rank[static_cast<size_t>(label[static_cast<size_t>(m)])];
        if (numbering == TGroupNumbering::Compact) {
            if (r == 0) r = counter++;
        } else {
            if (r == 0) r = counter;
            ++counter;
        }
        out.Group[static_cast<size_t>(m)] = r;
    }
    out.Count = counter - 1;
}
