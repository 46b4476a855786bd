// Both reports of a calculation of 100,000 areas.

#include "bench/reportrecords.h"
#include "report/reports.h"

#include <benchmark/benchmark.h>

namespace {

void reportBench(benchmark::State& state, QByteArray (*build)(const TPipeLine&, QChar)) {
    TPipeLine s;
    MakeReportRecords(s, static_cast<int>(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        QByteArray rtf = build(s, u',');
        bytes = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_FullReport(benchmark::State& state) {
    reportBench(state, BuildFullReport);
}
void BM_SummaryReport(benchmark::State& state) {
    reportBench(state, BuildSummaryReport);
}

} // namespace

BENCHMARK(BM_FullReport)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryReport)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
