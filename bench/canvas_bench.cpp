// Mouse work on the canvas of a large scheme, with the visible part of the
// canvas 1920 x 1080: each step is the mouse event on the real canvas and
// the repaint of the visible part that follows it.
#include "bench/bigscheme.h"
#include "editor/canvas.h"
#include "model/schemehost.h"
#include "model/selection.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

constexpr QSize Work(4000, 4000);
constexpr QSize Visible(1920, 1080);

// Repaints as the main window does when the model changed.
struct RepaintHost : SchemeHost {
    QWidget* canvas = nullptr;
    void changed() override { canvas->update(); }
};

struct Bench {
    TPipeLine s;
    RepaintHost host;
    TScrollBox box{s};

    Bench() {
        FillBigScheme(s, 10000, 10000, Work, true);
        s.Settings.WorkWidth = Work.width();
        s.Settings.WorkHeight = Work.height();
        s.Host = &host;
        host.canvas = box.canvas();
        box.setWorkSize(Work);
        box.show();
        box.resize(Visible + (box.size() - box.viewport()->size()));
        box.setScrollPosition(QPoint(1000, 1500));
        QApplication::processEvents();
    }
    TCanvas* canvas() { return box.canvas(); }
    QPoint node(int i) const { return QPoint(s.Nodes[i].X, s.Nodes[i].Y); }
    // The first node shown near the middle of the visible part.
    int visibleNode(QPoint offset = {}) const {
        const QPoint centre = box.scrollPosition() + QPoint(Visible.width(), Visible.height()) / 2;
        for (int i = NodeCount(s); i >= 1; --i)
            if ((node(i) - centre - offset).manhattanLength() < 150) return i;
        return 1;
    }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(at), QPointF(canvas()->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(canvas(), &e);
    }
    void move(QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
        mouse(QEvent::MouseMove, at, Qt::NoButton, buttons);
        // The repaint the move asked for.
        QApplication::processEvents();
    }
};

Bench& TheBench() {
    static Bench bench;
    return bench;
}

// The pointer goes back and forth between two nodes of the visible part:
// hit test, hover marks, hint and the repaint.
void BM_HoverMoveOverNode(benchmark::State& state) {
    Bench& b = TheBench();
    ClearSelection(b.s);
    const QPoint one = b.node(b.visibleNode()), other = b.node(b.visibleNode(QPoint(300, 0)));
    bool flip = false;
    for (auto _ : state) {
        b.move(flip ? one : other);
        flip = !flip;
    }
}
BENCHMARK(BM_HoverMoveOverNode)->Unit(benchmark::kMillisecond);

// 1,000 selected nodes around the visible part.
void selectThousand(Bench& b) {
    ClearSelection(b.s);
    const QPoint centre = b.node(b.visibleNode());
    std::vector<std::pair<int, int>> byDistance;
    for (int i = 1; i <= NodeCount(b.s); ++i)
        byDistance.emplace_back((b.node(i) - centre).manhattanLength(), i);
    std::partial_sort(byDistance.begin(), byDistance.begin() + 1000, byDistance.end());
    for (int k = 0; k < 1000; ++k)
        b.s.Nodes[byDistance[k].second].Selected = true;
}

// A drag under way: each move places the selection anew and repaints.
void BM_DragStepThousandNodes(benchmark::State& state) {
    Bench& b = TheBench();
    selectThousand(b);
    const QPoint grip = b.node(b.visibleNode());
    b.move(grip);
    b.mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    b.move(grip + QPoint(20, 20), Qt::LeftButton); // the step is recorded here
    int k = 0;
    for (auto _ : state) {
        b.move(grip + QPoint(10 + 10 * (k % 2), 20), Qt::LeftButton);
        ++k;
    }
    b.mouse(QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_DragStepThousandNodes)->Unit(benchmark::kMillisecond);

// The first move of a drag, which also records the undo step.
void BM_DragFirstStepThousandNodes(benchmark::State& state) {
    Bench& b = TheBench();
    selectThousand(b);
    const QPoint grip = b.node(b.visibleNode());
    for (auto _ : state) {
        state.PauseTiming();
        b.move(grip);
        b.mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        state.ResumeTiming();
        b.move(grip + QPoint(10, 10), Qt::LeftButton);
        state.PauseTiming();
        b.mouse(QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
        b.s.UndoStore.Undo.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DragFirstStepThousandNodes)->Unit(benchmark::kMillisecond);

// A selection rectangle from the top-left corner of the floor to the far
// corner, the view scrolled there: every step selects the whole floor anew,
// scrolls towards the pointer and repaints.
void BM_RubberBandStepWholeFloor(benchmark::State& state) {
    Bench& b = TheBench();
    ClearSelection(b.s);
    const QPoint start(1, 1);
    b.box.setScrollPosition(QPoint(0, 0));
    b.move(start);
    b.mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    b.box.setScrollPosition(QPoint(Work.width(), Work.height()));
    int k = 0;
    for (auto _ : state) {
        b.move(QPoint(Work.width() - 10 - k % 2, Work.height() - 10 - k % 2), Qt::LeftButton);
        ++k;
    }
    b.mouse(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    state.counters["selected"] = static_cast<double>(std::count_if(
        b.s.Nodes.begin() + 1, b.s.Nodes.end(), [](const TNode& n) { return n.Selected; }));
}
BENCHMARK(BM_RubberBandStepWholeFloor)->Unit(benchmark::kMillisecond);

// The repaint of the visible part at a zoom, as after a scroll or a change:
// at 25 % the whole floor is in the window, at 400 % a sixteenth of a
// window's worth of it, its picture filtered smoothly.
void repaintAt(benchmark::State& state, int zoom, QPoint scroll,
               const TResultsOverlay* results = nullptr) {
    Bench& b = TheBench();
    ClearSelection(b.s);
    SetHover(b.s, 0, 0);
    b.box.setZoom(zoom);
    b.box.setScrollPosition(scroll);
    b.canvas()->setResults(results);
    QApplication::processEvents();
    for (auto _ : state)
        b.canvas()->repaint();
    b.canvas()->setResults(nullptr);
    b.box.setZoom(100);
    b.box.setScrollPosition(QPoint(1000, 1500));
}

void BM_RepaintAt25(benchmark::State& state) {
    repaintAt(state, 25, QPoint(0, 0));
}
BENCHMARK(BM_RepaintAt25)->Unit(benchmark::kMillisecond);

void BM_RepaintAt400(benchmark::State& state) {
    repaintAt(state, 400, QPoint(6000, 7000));
}
BENCHMARK(BM_RepaintAt400)->Unit(benchmark::kMillisecond);

const TResultsOverlay& Results() {
    static const TResultsOverlay results = BigSchemeResults(TheBench().s);
    return results;
}

void BM_RepaintWithResults(benchmark::State& state) {
    repaintAt(state, 100, QPoint(1000, 1500), &Results());
}
BENCHMARK(BM_RepaintWithResults)->Unit(benchmark::kMillisecond);

void BM_RepaintWithResultsAt25(benchmark::State& state) {
    repaintAt(state, 25, QPoint(0, 0), &Results());
}
BENCHMARK(BM_RepaintWithResultsAt25)->Unit(benchmark::kMillisecond);

// The pointer between two areas with results: hover marks, the hint with
// the records, the repaint.
void BM_HoverMoveOverAreaWithResults(benchmark::State& state) {
    Bench& b = TheBench();
    ClearSelection(b.s);
    b.canvas()->setResults(&Results());
    const int n = b.visibleNode();
    // Midpoints of the areas right of two nodes of the visible part.
    auto middle = [&](int node) { return (b.node(node) + b.node(node + 1)) / 2 + QPoint(0, 1); };
    const QPoint one = middle(n), other = middle(b.visibleNode(QPoint(300, 0)));
    bool flip = false;
    for (auto _ : state) {
        b.move(flip ? one : other);
        flip = !flip;
    }
    b.canvas()->setResults(nullptr);
}
BENCHMARK(BM_HoverMoveOverAreaWithResults)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
