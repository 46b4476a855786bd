// The check and the calculation run on generated valid schemes.
//   ./bench/calc_bench
// Peak memory of one size alone:
//   /usr/bin/time -v ./bench/calc_bench --benchmark_filter='Calculate/trees/100000$'

#include "bench/schemegen.h"
#include "calc/graphcheck.h"
#include "calc/run.h"
#include "model/planfile.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

// ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives megabytes. It is the peak of the
// whole process, which is why one size is best run alone.
double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Finish(benchmark::State& state, int areas) {
    // Items are areas, so the rate reads as areas per second.
    state.SetItemsProcessed(state.iterations() * areas);
    // An iteration-invariant rate, inverted, gives time per area: 100,000 areas at 50 ms per
    // iteration show 0.5 µs.
    state.counters["time_per_area"] = benchmark::Counter(
        static_cast<double>(areas),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}

// range(0) is the area count of the generated trees.
TPipeLine Scheme(benchmark::State& state, bool mobility, bool differentTimes) {
    TSchemeShape shape;
    shape.Areas = static_cast<int>(state.range(0));
    shape.Mobility = mobility;
    TPipeLine s = GenerateTrees(shape);
    // One flag turns on both different arrival times and accumulation time.
    s.Settings.DifferentArrivalTimes = differentTimes;
    s.Settings.AccumulationTime = differentTimes;
    // When called before the timed loop, a skip set here makes that loop run no iterations.
    if (!CheckScheme(s).isEmpty()) state.SkipWithError("generated scheme does not pass the check");
    return s;
}

void BM_Calculate(benchmark::State& state, bool mobility, bool differentTimes) {
    TPipeLine s = Scheme(state, mobility, differentTimes);
    for (auto _ : state)
        benchmark::DoNotOptimize(Calculate(s, u'.'));
    Finish(state, AreaCount(s));
    // With different arrival times many flows go on apart: more records,
    // each listing every arrival at its upstream node.
    size_t memberSlots = 0;
    // Counted from the reports that the last run left.
    for (const TReport& r : s.Reports)
        memberSlots += r.InFlows.size();
    state.counters["records"] = static_cast<double>(s.Reports.size());
    state.counters["member_slots"] = static_cast<double>(memberSlots);
}

// A first run on a scheme never calculated: every record and arrival is new.
void BM_CalculateFirstRun(benchmark::State& state) {
    TPipeLine s;
    for (auto _ : state) {
        // The scheme is generated anew outside the timing, so each run starts on a scheme that has
        // not been calculated.
        state.PauseTiming();
        s = Scheme(state, false, false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Calculate(s, u'.'));
    }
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
        // The check is timed together with the calculation here, unlike in BM_Calculate.
        if (!CheckScheme(s).isEmpty()) state.SkipWithError("corridor does not pass the check");
        benchmark::DoNotOptimize(Calculate(s, u'.'));
    }
    Finish(state, AreaCount(s));
}

// The whole command line on a corridor plan file: start, reading, checks,
// calculation and output.
void BM_CommandLineCorridor(benchmark::State& state) {
    // The plan file lives in a temporary folder that is removed when the benchmark ends.
    QTemporaryDir dir;
    const QString plan = QDir(dir.path()).filePath(QStringLiteral("corridor.OVP"));
    TPipeLine s = GenerateCorridor(static_cast<int>(state.range(0)));
    QString error;
    if (!WritePlanFile(s, plan, u'.', error)) {
        state.SkipWithError("cannot write the corridor plan");
        return;
    }
    const QByteArray exe = QByteArrayLiteral(EVAKPLAN_EXE);
    const QByteArray file = plan.toLocal8Bit();
    // argv needs mutable char pointers; the byte arrays behind them outlive every spawn.
    char* argv[] = {const_cast<char*>(exe.constData()), const_cast<char*>("--calculate"),
                    const_cast<char*>(file.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to /dev/null, so the printed results are written but not
    // shown.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        int status = 0;
        // A failure to start, to wait, to exit normally or to exit with zero marks the skip and
        // stops the loop.
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("evakplan --calculate failed on the corridor");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    Finish(state, AreaCount(s));
}

} // namespace

// RangeMultiplier 10 over 1000 to 100000 gives the sizes 1000, 10000 and 100000.
BENCHMARK_CAPTURE(BM_Calculate, trees, false, false)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Calculate, trees_arrival_times, false, true)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
// Mobility runs with different arrival times on.
BENCHMARK_CAPTURE(BM_Calculate, trees_mobility, true, true)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateFirstRun)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckScheme)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CorridorCheckAndCalculate)->Arg(100000)->Unit(benchmark::kMillisecond);
// Real time is used because the work runs in a child process, whose CPU time the parent does not
// see.
BENCHMARK(BM_CommandLineCorridor)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
