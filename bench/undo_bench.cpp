// The undo history on a large scheme: the memory of 50 kept steps and the
// time of one step and one undo.
#include "bench/bigscheme.h"
#include "model/edits.h"
#include "model/undo.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

constexpr QSize Work(4000, 4000);

// Pictures are shared with the steps and cost them nothing; the scheme gets
// none here.
void Fill(TPipeLine& s) {
    FillBigScheme(s, 10000, 10000, Work, false);
}

// The smallest edit there is: one length. Each call is one undo step.
void Edit(TPipeLine& s, int i) {
    const TAreaLength length{1, 1.0 + i % 2};
    SetAreaLengths(s, std::span(&length, 1));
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
            Edit(s, i);
        megabytes = HeapMegabytes() - before;
        benchmark::DoNotOptimize(UndoDepth(s));
    }
    state.counters["store_MB"] = megabytes;
}
BENCHMARK(BM_FiftySnapshotsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RecordStep(benchmark::State& state) {
    TPipeLine s;
    Fill(s);
    for (int i = 0; i < UndoSlots; ++i)
        Edit(s, i);
    // With the history full every step also drops the oldest.
    int i = 0;
    for (auto _ : state)
        Edit(s, i++);
}
BENCHMARK(BM_RecordStep)->Unit(benchmark::kMicrosecond);

void BM_Undo(benchmark::State& state) {
    TPipeLine s;
    Fill(s);
    for (int i = 0; i < UndoSlots; ++i)
        Edit(s, i);
    for (auto _ : state) {
        Undo(s);
        state.PauseTiming();
        Redo(s);
        state.ResumeTiming();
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
