// Autosave of the example plan (three floors with 1200 x 720 pictures) and of
// a large scheme: the time the window's thread spends on one autosave (taking
// the copy's data from the scheme and starting the write), and the write
// itself on its own thread, with every picture and with unchanged pictures
// kept.
#include "bench/bigscheme.h"
#include "editor/autosaver.h"
#include "model/autosave.h"
#include "model/planfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {

bool loadSchool(TPipeLine& s) {
    QString error;
    return ReadPlanFile(s, QStringLiteral(EVAKPLAN_SOURCE_DIR "/examples/school.OVP"), u',', error);
}

void waitFor(const Autosaver& autosaver) {
    while (autosaver.busy()) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// What the window's thread does at one tick of the autosave timer, a change
// since the last copy given; the write on its own thread is waited for
// outside the measured time.
void runWindowThread(benchmark::State& state, TPipeLine& s) {
    Autosaver autosaver(s);
    autosaver.documentReplaced();
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        waitFor(autosaver);
        s.Nodes[1].X = 100 + k++ % 2;
        s.Modified = true;
        state.ResumeTiming();
        if (!autosaver.autosaveNow()) state.SkipWithError("no autosave started");
    }
    waitFor(autosaver);
}

void BM_AutosaveWindowThreadSchool(benchmark::State& state) {
    TPipeLine s;
    if (!loadSchool(s)) return state.SkipWithError("examples/school.OVP not read");
    runWindowThread(state, s);
}

void BM_AutosaveWindowThreadBig(benchmark::State& state) {
    TPipeLine s;
    ResetScheme(s);
    FillBigScheme(s, 100000, 100000, QSize(4000, 4000), true);
    runWindowThread(state, s);
}

// The write on its own thread: `keepPictures` says whether the slot already
// holds the pictures from the last autosave.
void BM_AutosaveWriteSchool(benchmark::State& state) {
    const bool keepPictures = state.range(0) != 0;
    TPipeLine s;
    if (!loadSchool(s)) return state.SkipWithError("examples/school.OVP not read");
    QTemporaryDir dir;
    TAutosaveJob job;
    QString error;
    if (!PrepareAutosave(s, u',', QDateTime::currentDateTime(), job, error) ||
        !WriteAutosave(job, dir.path(), error))
        return state.SkipWithError("first autosave failed");
    if (keepPictures) job.OnDisk = job.Files.Document.Backgrounds;
    for (auto _ : state)
        if (!WriteAutosave(job, dir.path(), error)) state.SkipWithError("autosave failed");
}

} // namespace

BENCHMARK(BM_AutosaveWindowThreadSchool)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutosaveWindowThreadBig)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutosaveWriteSchool)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("keepPictures")
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The copies go to a folder of this run, never to the user's own.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"evakplan"_s);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
