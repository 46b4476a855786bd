// Painting a large scheme: the visible window of the canvas, as every mouse
// move repaints it, and the whole work area, as printing and export do.
#include "bench/bigscheme.h"
#include "model/draw.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr QSize Work(4000, 4000);

TPipeLine& BigScheme() {
    static TPipeLine s;
    static const bool filled = (FillBigScheme(s, 10000, 10000, Work, true), true);
    (void)filled;
    return s;
}

// The canvas image in the format of a window's backing store.
QImage& Canvas() {
    static QImage image(Work, QImage::Format_ARGB32_Premultiplied);
    return image;
}

void BM_DrawVisibleWindow(benchmark::State& state) {
    TPipeLine& s = BigScheme();
    const QRect visible(1000, 1500, 1920, 1080);
    for (auto _ : state) {
        QPainter painter(&Canvas());
        painter.setClipRect(visible);
        DrawScheme(s, painter, visible, false);
    }
}
BENCHMARK(BM_DrawVisibleWindow)->Unit(benchmark::kMillisecond);

void BM_DrawFullWorkArea(benchmark::State& state) {
    TPipeLine& s = BigScheme();
    for (auto _ : state) {
        QPainter painter(&Canvas());
        DrawScheme(s, painter, Canvas().rect(), true);
    }
}
BENCHMARK(BM_DrawFullWorkArea)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
