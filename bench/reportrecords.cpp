/*
 * Builds a set of calculation records for benchmarks without running a calculation. It lays out
 * tree after tree: two to four entry records end at one join node, then a corridor of records
 * follows, whose first record carries the merged flow and its member lists. A fixed-seed linear
 * congruential generator drives every size and value, so a given `areas` gives the same records on
 * each run. Each tree appends its final total time to ExitTimes and raises DesignTime.
 */
#include "bench/reportrecords.h"

#include <algorithm>

namespace {

// Two decimals, as a calculation at precision 2 stores them.
double cents(long long n) {
    return static_cast<double>(n) / 100.0;
}

} // namespace

void MakeReportRecords(TPipeLine& s, int areas) {
    s.Settings.AccumulationTime = true;
    // Record 0 is a default placeholder, like element 0 of each member list below.
    s.Reports.assign(1, TReport{});
    s.Reports.reserve(static_cast<size_t>(areas) + 16);
    s.ExitTimes.assign(1, 0.0L);
    s.DesignTime = 0;

    int flow = 0;
    int node = 0;
    long long seed = 12345;
    auto next = [&seed](int range) {
        // The product stays below 2^61, so long long holds it. Seed stays in [0, 2^31) and the
        // result in [0, range).
        seed = (seed * 1103515245 + 12345) % 2147483648LL;
        return static_cast<int>(seed / 65536 % range);
    };

    // Stops once records 1..areas exist, so the last tree may run past `areas` by most of its
    // size.
    while (static_cast<int>(s.Reports.size()) <= areas) {
        // A tree: two to four entries join at one node, then a corridor.
        const int entries = 2 + next(3);
        // Example: node 0 with three entries gives entry nodes 1..3 and join node 4.
        const int join = node + entries + 1;
        double latest = 0;
        double people = 0;
        TReport merge;
        merge.InFlows.assign(1, 0);
        merge.InIntensity.assign(1, 0.0);
        merge.InWidth.assign(1, 0.0);
        for (int e = 1; e <= entries; ++e) {
            TReport r;
            r.StartName = QString::number(node + e);
            r.EndName = QString::number(join);
            r.Merged = 1;
            r.FlowStart = 1;
            r.PathType = static_cast<uint8_t>(1 + next(6));
            r.MobilityClass = static_cast<uint8_t>(next(10) == 0 ? 2 : 1);
            r.FlowNo = ++flow;
            r.StartNode = node + e;
            r.EndNode = join;
            r.People = 10 + next(90);
            r.ProjArea = cents(10 + next(20));
            r.Length = 2 + next(30);
            r.Width = cents(100 + 10 * next(20));
            r.Density = cents(5 + next(60));
            r.Speed = cents(2000 + next(8000));
            r.Intensity = cents(500 + next(1200));
            r.Time = cents(5 + next(200));
            r.TotalTime = r.Time;
            // The corridor's running total starts from the latest entry to reach the join.
            latest = std::max(latest, r.TotalTime);
            people += r.People;
            merge.InFlows.push_back(r.FlowNo);
            merge.InIntensity.push_back(r.Intensity);
            merge.InWidth.push_back(r.Width);
            s.Reports.push_back(r);
        }

        merge.StartName = QString::number(join);
        merge.Merged = 1;
        merge.InCount = entries;
        merge.FlowNo = ++flow;
        merge.People = people;
        merge.ProjArea = cents(10 + next(20));
        double total = latest;
        const int corridor = 3 + next(12);
        int from = join;
        for (int c = 0; c < corridor; ++c) {
            // The first corridor record is the merge record itself, holding the entries' flows.
            // Later ones have the merged flow as their single member, with the previous record's
            // intensity and width.
            TReport r = c == 0 ? merge : TReport{};
            if (c > 0) {
                r.InFlows = {0, merge.FlowNo};
                r.InIntensity = {0, s.Reports.back().Intensity};
                r.InWidth = {0, s.Reports.back().Width};
                r.InCount = 1;
                r.FlowNo = merge.FlowNo;
                r.People = people;
                r.ProjArea = merge.ProjArea;
            }
            r.StartName = QString::number(from);
            r.EndName = QString::number(from + 1);
            r.StartNode = from;
            r.EndNode = from + 1;
            r.PathType = static_cast<uint8_t>(1 + next(6));
            r.MobilityClass = 1;
            r.Length = 2 + next(40);
            r.Width = cents(100 + 10 * next(30));
            r.InletIntensity = cents(500 + next(1500));
            // InletIntensity keeps the drawn value while Intensity is capped at 13.5.
            r.Intensity = std::min(r.InletIntensity, 13.5);
            r.Speed = cents(1500 + next(8000));
            if (next(7) == 0) { // held up
                r.Delay = cents(1 + next(300));
                r.AccumTime = cents(1 + next(100));
            }
            // About one area in seven is held up, and its delay adds to its time.
            r.Time = cents(5 + next(200)) + r.Delay;
            total += r.Time;
            r.TotalTime = total;
            s.Reports.push_back(r);
            ++from;
        }
        // With join 4 and a corridor of five, the areas run 4→5 … 8→9 and from ends at 9. The next
        // tree's entries then start at 11.
        node = from + 1;
        s.ExitTimes.push_back(total);
        s.DesignTime = std::max<long double>(s.DesignTime, total);
    }
}
