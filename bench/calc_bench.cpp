// The check and the calculation run on generated valid schemes.
//   ./bench/calc_bench
// Peak memory of one size alone:
//   /usr/bin/time -v ./bench/calc_bench --benchmark_filter='Calculate/trees/100000$'

#include "bench/schemegen.h"
#include "calc/graphcheck.h"
#include "calc/run.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Finish(benchmark::State& state, int areas) {
    state.SetItemsProcessed(state.iterations() * areas);
    state.counters["ns_per_area"] = benchmark::Counter(
        static_cast<double>(areas),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}

TPipeLine Scheme(benchmark::State& state, bool mobility, bool differentTimes) {
    TSchemeShape shape;
    shape.Areas = static_cast<int>(state.range(0));
    shape.Mobility = mobility;
    TPipeLine s = GenerateTrees(shape);
    s.Settings.DifferentArrivalTimes = differentTimes;
    s.Settings.AccumulationTime = differentTimes;
    if (!CheckScheme(s).isEmpty()) state.SkipWithError("generated scheme does not pass the check");
    return s;
}

void BM_Calculate(benchmark::State& state, bool mobility, bool differentTimes) {
    TPipeLine s = Scheme(state, mobility, differentTimes);
    for (auto _ : state)
        benchmark::DoNotOptimize(Calculate(s, u'.'));
    Finish(state, AreaCount(s));
}

void BM_CheckScheme(benchmark::State& state) {
    TPipeLine s = Scheme(state, false, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckScheme(s));
    Finish(state, AreaCount(s));
}

void BM_CorridorCheckAndCalculate(benchmark::State& state) {
    TPipeLine s = GenerateCorridor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!CheckScheme(s).isEmpty()) state.SkipWithError("corridor does not pass the check");
        benchmark::DoNotOptimize(Calculate(s, u'.'));
    }
    Finish(state, AreaCount(s));
}

} // namespace

BENCHMARK_CAPTURE(BM_Calculate, trees, false, false)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Calculate, trees_arrival_times, false, true)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Calculate, trees_mobility, true, true)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckScheme)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorridorCheckAndCalculate)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
