// What a cursor move costs in the real main window (offscreen): the scroll notification, two cursor lines,
// the readout and the one repaint of the image, against a press of "Получить", which draws a whole plot.
// The counters give lines, fills (a plot starts with one) and repaints per iteration.
#include <benchmark/benchmark.h>

#include <QAbstractSlider>
#include <QApplication>
#include <QScrollBar>

#include "app/main_window.h"

namespace {

// The window needs an application object; the benchmark program has none of its own.
bool ensureApplication() {
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "xray-bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return app != nullptr;
}

// A shown bench with a plot in both panes.
struct ShownBench {
    explicit ShownBench(int type) {
        w.rg_Type->setItemIndex(type);
        w.show();
        w.bbGo->click();
        w.bbZoom->click();
        QCoreApplication::processEvents();
    }
    bool haveApplication = ensureApplication();  // before the window
    Tform_Main w;
};

void report(benchmark::State& state, const model::PlotBitmap& bitmap, const platform::PlotImage& image,
            long long lines, long long fills, int paints) {
    using benchmark::Counter;
    state.counters["lines"] = Counter(double(bitmap.lineCount() - lines), Counter::kAvgIterations);
    state.counters["fills"] = Counter(double(bitmap.fillCount() - fills), Counter::kAvgIterations);
    state.counters["repaints"] = Counter(double(image.paintCount() - paints), Counter::kAvgIterations);
}

// One step of the cursor by the user, back and forth, each step painted before the next.
void cursorMove(benchmark::State& state, QScrollBar* bar, const model::PlotBitmap& bitmap,
                const platform::PlotImage& image) {
    const long long lines = bitmap.lineCount(), fills = bitmap.fillCount();
    const int paints = image.paintCount();
    bool right = true;
    for (auto _ : state) {
        bar->triggerAction(right ? QAbstractSlider::SliderSingleStepAdd
                                 : QAbstractSlider::SliderSingleStepSub);
        right = !right;
        QCoreApplication::processEvents();
    }
    report(state, bitmap, image, lines, fills, paints);
}

void MainCursorMove(benchmark::State& state) {
    ShownBench bench(int(state.range(0)));
    bench.w.scbMain->setValue(100);
    QCoreApplication::processEvents();
    cursorMove(state, bench.w.scbMain, bench.w.model().graphics(), *bench.w.imGraphics);
}
BENCHMARK(MainCursorMove)->ArgName("type")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ZoomCursorMove(benchmark::State& state) {
    ShownBench bench(int(state.range(0)));
    bench.w.scbZoom->setValue(80);
    QCoreApplication::processEvents();
    cursorMove(state, bench.w.scbZoom, bench.w.model().zoom(), *bench.w.imZoom);
}
BENCHMARK(ZoomCursorMove)->ArgName("type")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// For comparison: what the cursor move avoids, a new full-range plot with its cursor and repaint.
void MainPlotPress(benchmark::State& state) {
    ShownBench bench(int(state.range(0)));
    const platform::PlotImage& image = *bench.w.imGraphics;
    const model::PlotBitmap& bitmap = bench.w.model().graphics();
    const long long lines = bitmap.lineCount(), fills = bitmap.fillCount();
    const int paints = image.paintCount();
    for (auto _ : state) {
        bench.w.bbGo->click();
        QCoreApplication::processEvents();
    }
    report(state, bitmap, image, lines, fills, paints);
}
BENCHMARK(MainPlotPress)->ArgName("type")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
