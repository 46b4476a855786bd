// Writing and reading a plan of 100,000 nodes and 100,000 areas.
#include "model/planfile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Equal counts let the last area close the corridor back to node 1.
constexpr int kNodes = 100000;
constexpr int kAreas = 100000;

// A long corridor over ten floors: every node joined to the next, and the
// last one back to the first so the area count matches the node count.
void BuildPlan(TPipeLine& s) {
    ResetScheme(s);
    s.FloorCount = 10;
    s.Nodes.reserve(kNodes + 1);
    for (int i = 1; i <= kNodes; ++i) {
        TNode n;
        n.Kind = i == 1 ? KindEntry : (i == kNodes ? KindExit : KindNode);
        // Floors follow i % 10, from 1 to 10: node 10 is on floor 1 and node 11 on floor 2.
        n.Floor = static_cast<uint8_t>(1 + i % 10);
        n.People = i % 7 == 0 ? 25 + i % 50 : 0;
        n.ProjArea = i % 3 == 0 ? 0.1 : 0.125;
        // Positions scatter over 10 to 3909: node 100 lands at x 10 + 3700 = 3710 and y 10 + 5300
        // % 3900 = 1410.
        n.X = 10 + (i * 37) % 3900;
        n.Y = 10 + (i * 53) % 3900;
        // Every fifth node gets a text name, and the rest get the default number.
        n.Number = i % 5 == 0 ? u"Узел "_s + QString::number(i) : DefaultNumber();
        n.Mobility = static_cast<uint8_t>(i % 4);
        s.Nodes.push_back(std::move(n));
    }
    s.Areas.reserve(kAreas + 1);
    for (int i = 1; i <= kAreas; ++i) {
        TArea a;
        a.Node1 = i;
        a.Node2 = i == kNodes ? 1 : i + 1;
        a.Floor = static_cast<uint8_t>(1 + i % 10);
        a.Length = 3.5 + (i % 100) * 0.37;
        a.Width = 1.2 + (i % 9) * 0.1;
        // Path types cycle through 1 to 6.
        a.PathType = static_cast<uint8_t>(1 + i % 6);
        s.Areas.push_back(a);
    }
}

void BM_WritePlan(benchmark::State& state) {
    QTemporaryDir dir;
    TPipeLine s;
    BuildPlan(s);
    const QString path = dir.filePath(u"big.OVP"_s);
    QString error;
    // Each iteration overwrites the same file.
    for (auto _ : state)
        if (!WritePlanFile(s, path, u',', error)) state.SkipWithError("write failed");
}

void BM_ReadPlan(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"big.OVP"_s);
    QString error;
    {
        // The plan is built in its own scope, so the scheme used to build it is freed before the
        // timed reads.
        TPipeLine s;
        BuildPlan(s);
        if (!WritePlanFile(s, path, u',', error)) state.SkipWithError("write failed");
    }
    TPipeLine s;
    // The reads reuse one scheme object, with the same ',' separator the file was written with.
    for (auto _ : state)
        if (!ReadPlanFile(s, path, u',', error)) state.SkipWithError("read failed");
}

} // namespace

BENCHMARK(BM_WritePlan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlan)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
