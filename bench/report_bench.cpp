// Both reports of a calculation of 100,000 areas, and the report to hand in
// of the example plan and of a large generated scheme on three floors.
//   ./bench/report_bench --benchmark_filter=Document

#include "bench/reportrecords.h"
#include "bench/schemegen.h"
#include "calc/graphcheck.h"
#include "calc/run.h"
#include "model/planfile.h"
#include "report/documentreport.h"
#include "report/reports.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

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

void documentBench(benchmark::State& state, TPipeLine& s) {
    if (!CheckScheme(s).isEmpty()) state.SkipWithError("the scheme does not pass the check");
    Calculate(s, u',');
    const TDocumentInfo info{u"Объект"_qs, u"Исполнитель"_qs, QDateTime::currentDateTime()};
    qsizetype bytes = 0;
    for (auto _ : state) {
        QByteArray rtf = BuildDocumentReport(s, u',', info);
        bytes = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["pictures"] = static_cast<double>(FloorsWithNodes(s).size());
}

// The example plan with its three floor pictures.
void BM_DocumentExample(benchmark::State& state) {
    TPipeLine s;
    QString error;
    if (!ReadPlanFile(s, QStringLiteral(EVAKPLAN_SOURCE_DIR "/examples/school.OVP"), u',', error)) {
        state.SkipWithError("the example plan cannot be read");
        return;
    }
    documentBench(state, s);
}

// A plan of a floor: rooms along corridors, drawn in grey as a scanned plan is.
std::shared_ptr<const QImage> floorPlan(QSize work) {
    auto image = std::make_shared<QImage>(work, QImage::Format_RGB32);
    image->fill(Qt::white);
    QPainter p(image.get());
    p.setPen(QPen(QColor(90, 90, 90), 3));
    for (int y = 100; y < work.height() - 100; y += 400) {
        p.drawRect(100, y, work.width() - 200, 300);
        for (int x = 100; x < work.width() - 100; x += 250)
            p.drawLine(x, y, x, y + 300);
    }
    return image;
}

// The generated trees spread over three floors of the largest work area the
// settings dialog allows, each over a plan of its own.
void BM_DocumentGenerated(benchmark::State& state) {
    TSchemeShape shape;
    shape.Areas = static_cast<int>(state.range(0));
    TPipeLine s = GenerateTrees(shape);
    const QSize work(4000, 4000);
    s.DocumentOpen = true;
    s.FloorCount = 3;
    s.Settings.WorkWidth = work.width();
    s.Settings.WorkHeight = work.height();
    s.Settings.ShowArrows = true;
    s.Settings.ShowPeopleCount = true;
    const int nodes = NodeCount(s);
    const int perFloor = (nodes + 2) / 3;
    int side = 1;
    while (side * side < perFloor)
        ++side;
    const int step = (work.width() - 100) / side;
    for (int i = 1; i <= nodes; ++i) {
        TNode& n = s.Nodes[static_cast<size_t>(i)];
        const int k = (i - 1) % perFloor;
        n.Floor = static_cast<uint8_t>(1 + (i - 1) / perFloor);
        n.X = 50 + (k % side) * step;
        n.Y = 50 + (k / side) * step;
    }
    for (int f = 1; f <= 3; ++f)
        s.Backgrounds[static_cast<size_t>(f)] = floorPlan(work);
    documentBench(state, s);
}

} // namespace

BENCHMARK(BM_FullReport)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryReport)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentExample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentGenerated)->Arg(10000)->Unit(benchmark::kMillisecond);
