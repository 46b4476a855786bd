// The undo store on a large scheme: the memory of a full store of 50
// snapshots and the time of one snapshot and one undo.
#include "bench/bigscheme.h"
#include "model/undo.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

constexpr QSize Work(4000, 4000);

// Pictures are shared with the snapshots and cost them nothing; the scheme
// gets none here.
void Fill(TPipeLine& s) {
    FillBigScheme(s, 10000, 10000, Work, false);
}

// Bytes in use on the heap, large blocks that malloc maps of its own included.
double HeapMegabytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void BM_FiftySnapshotsMemory(benchmark::State& state) {
    double megabytes = 0;
    for (auto _ : state) {
        TPipeLine s;
        Fill(s);
        const double before = HeapMegabytes();
        for (int i = 0; i < UndoSlots; ++i)
            TakeSnapshot(s);
        megabytes = HeapMegabytes() - before;
        benchmark::DoNotOptimize(s.UndoStore->UndoDepth);
    }
    state.counters["store_MB"] = megabytes;
}
BENCHMARK(BM_FiftySnapshotsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TakeSnapshot(benchmark::State& state) {
    TPipeLine s;
    Fill(s);
    for (int i = 0; i < UndoSlots; ++i)
        TakeSnapshot(s);
    // With the store full every snapshot also shifts the 50 slots down.
    for (auto _ : state)
        TakeSnapshot(s);
}
BENCHMARK(BM_TakeSnapshot)->Unit(benchmark::kMicrosecond);

void BM_Undo(benchmark::State& state) {
    TPipeLine s;
    Fill(s);
    for (int i = 0; i < UndoSlots; ++i)
        TakeSnapshot(s);
    for (auto _ : state) {
        // Every round undoes the latest of 50 equal snapshots.
        s.UndoStore->UndoDepth = UndoSlots;
        s.UndoStore->LastWasUndo = true;
        Undo(s);
    }
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
