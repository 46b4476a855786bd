// Painting a large scheme: the visible window of the canvas, as every mouse
// move repaints it, and the whole work area, as printing and export do.
#include "bench/bigscheme.h"
#include "model/draw.h"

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

// The visible 1920 x 1080 pixels of the window at a zoom, the view scrolled
// to `scroll` (view pixels), as the canvas paints them.
void drawZoomed(benchmark::State& state, double zoom, QPoint scroll,
                const TResultsOverlay* results = nullptr) {
    TPipeLine& s = BigScheme();
    static QImage window(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const QRect visible =
        QRectF(scroll.x() / zoom, scroll.y() / zoom, window.width() / zoom, window.height() / zoom)
            .toAlignedRect()
            .adjusted(-2, -2, 2, 2);
    for (auto _ : state) {
        QPainter painter(&window);
        painter.translate(-scroll);
        painter.scale(zoom, zoom);
        DrawScheme(s, painter, visible, false, 0, results);
    }
}

// At 25 % the whole 4000 x 4000 floor fits the window: everything is drawn.
void BM_DrawWindowAt25(benchmark::State& state) {
    drawZoomed(state, 0.25, QPoint(0, 0));
}
BENCHMARK(BM_DrawWindowAt25)->Unit(benchmark::kMillisecond);

void BM_DrawWindowAt400(benchmark::State& state) {
    drawZoomed(state, 4, QPoint(6000, 7000));
}
BENCHMARK(BM_DrawWindowAt400)->Unit(benchmark::kMillisecond);

TResultsOverlay& BigResults() {
    static TResultsOverlay results = BigSchemeResults(BigScheme());
    return results;
}

void BM_DrawWindowWithResults(benchmark::State& state) {
    drawZoomed(state, 1, QPoint(1000, 1500), &BigResults());
}
BENCHMARK(BM_DrawWindowWithResults)->Unit(benchmark::kMillisecond);

// The first painting after a calculation: the texts of the whole floor are
// measured and its labels placed.
void BM_FirstDrawWithResults(benchmark::State& state) {
    TPipeLine& s = BigScheme();
    QImage window(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        BigResults().Labels.reset();
        QPainter painter(&window);
        painter.translate(-1000, -1500);
        DrawScheme(s, painter, QRect(1000, 1500, 1920, 1080), false, 0, &BigResults());
    }
}
BENCHMARK(BM_FirstDrawWithResults)->Unit(benchmark::kMillisecond);

// The first painting after the zoom changed: the labels are placed anew.
void BM_ZoomStepWithResults(benchmark::State& state) {
    TPipeLine& s = BigScheme();
    QImage window(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    bool flip = false;
    for (auto _ : state) {
        const double zoom = flip ? 1 : 1.25;
        flip = !flip;
        QPainter painter(&window);
        painter.translate(-1000, -1500);
        painter.scale(zoom, zoom);
        const QRect visible = QRectF(1000 / zoom, 1500 / zoom, 1920 / zoom, 1080 / zoom)
                                  .toAlignedRect()
                                  .adjusted(-2, -2, 2, 2);
        DrawScheme(s, painter, visible, false, 0, &BigResults());
    }
}
BENCHMARK(BM_ZoomStepWithResults)->Unit(benchmark::kMillisecond);

void BM_DrawWindowWithResultsAt25(benchmark::State& state) {
    drawZoomed(state, 0.25, QPoint(0, 0), &BigResults());
}
BENCHMARK(BM_DrawWindowWithResultsAt25)->Unit(benchmark::kMillisecond);

void BM_DrawFullWorkArea(benchmark::State& state) {
    TPipeLine& s = BigScheme();
    for (auto _ : state) {
        QPainter painter(&Canvas());
        DrawScheme(s, painter, Canvas().rect(), true);
    }
}
BENCHMARK(BM_DrawFullWorkArea)->Unit(benchmark::kMillisecond);

} // namespace
