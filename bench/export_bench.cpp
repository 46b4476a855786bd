// Exporting the whole 4000 x 4000 canvas of a large scheme (10,000 nodes and
// areas over a background picture) in each picture format: the floor drawn in
// full, encoded and written through a temporary file, as "Экспорт..." does.
// The picture is either a drawn plan (lines on white) or a scanned one (grey
// noise over the lines), which is the hard case for every encoder.
#include "bench/bigscheme.h"
#include "model/draw.h"
#include "model/pictureexport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr QSize Work(4000, 4000);

TPipeLine& Scheme(bool scanned) {
    static TPipeLine drawn, scan;
    static const bool filled = [] {
        FillBigScheme(drawn, 10000, 10000, Work, true);
        FillBigScheme(scan, 10000, 10000, Work, true);
        // A scanned plan: the same lines with the paper's grain around them.
        auto picture = std::make_shared<QImage>(*scan.Backgrounds[1]);
        QRandomGenerator random(12);
        for (int y = 0; y < picture->height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture->scanLine(y));
            for (int x = 0; x < picture->width(); ++x) {
                const int grain = static_cast<int>(random.bounded(24));
                const int v = qMax(0, qGray(line[x]) - grain);
                line[x] = qRgb(v, v, v);
            }
        }
        scan.Backgrounds[1] = std::move(picture);
        return true;
    }();
    (void)filled;
    return scanned ? scan : drawn;
}

QString Folder() {
    static QTemporaryDir dir;
    return dir.path();
}

void BM_Export(benchmark::State& state, const char* extension) {
    const bool scanned = state.range(0) != 0;
    TPipeLine& s = Scheme(scanned);
    const QString path =
        QDir(Folder()).filePath(QStringLiteral("plan.") + QLatin1String(extension));
    for (auto _ : state) {
        const QImage picture = RenderFloorImage(s, 1);
        QString error;
        if (!ExportPicture(picture, path, error)) state.SkipWithError(qPrintable(error));
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
    state.SetLabel(scanned ? "scanned plan" : "drawn plan");
}

void BM_DrawOnly(benchmark::State& state) {
    TPipeLine& s = Scheme(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderFloorImage(s, 1));
}

} // namespace

BENCHMARK(BM_DrawOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, gif, "gif")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, jpeg, "jpg")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, mng, "mng")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, png, "png")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, bmp, "bmp")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
