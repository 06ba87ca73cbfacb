// What a plot costs beside its bare arithmetic: the absorption plots beside their sweeps with no drawing,
// the emission plots beside the same sweeps evaluated point by point with GetSpectralDensity, and the
// canvas on its own (a cursor move, a line from far above the bitmap).
#include <benchmark/benchmark.h>

#include <utility>

#include "spectra/canvas.h"
#include "spectra/plots.h"

using namespace spectra;

namespace {

constexpr std::uint8_t kFe = 2, kKr = 3, kU = 10, kHg = 15;
constexpr int kFullWidth = 384, kZoomWidth = 181, kHeight = 355;
constexpr extended kZoomStep = 0xD1B71758E219652Bp-77L;
// C = single(99 / x scale) on a full-range emission plot 384 pixels wide: the K-L2 line of iron.
const single kFeZoomCentre = single(99.0L / (359.0L / 7));

// ---- Absorption -------------------------------------------------------------------------------------

void AbsorptionPlot(benchmark::State& state) {
    Bitmap b(kFullWidth, kHeight);
    for (auto _ : state) benchmark::DoNotOptimize(DrawAbsorptionGraphic(kU, b));
}
BENCHMARK(AbsorptionPlot)->Unit(benchmark::kMicrosecond);

// The same plot on a canvas that paints nothing: the sweep and the arithmetic of every point (logarithm,
// scales, rounding) alone.
class NullCanvas : public Canvas {
public:
    NullCanvas(int w, int h) : m_w(w), m_h(h) {}
    int width() const override { return m_w; }
    int height() const override { return m_h; }

protected:
    void paintLine(Point from, Point to) override { benchmark::DoNotOptimize(from.x + to.y); }
    void paintRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t, Color) override {}
    void paintText(std::int32_t, std::int32_t, std::string_view) override {}

private:
    int m_w, m_h;
};

void AbsorptionSweepBare(benchmark::State& state) {
    NullCanvas c(kFullWidth, kHeight);
    for (auto _ : state) benchmark::DoNotOptimize(DrawAbsorptionGraphic(kU, c));
}
BENCHMARK(AbsorptionSweepBare)->Unit(benchmark::kMicrosecond);

void ZoomedAbsorptionPlot(benchmark::State& state) {
    Bitmap b(kZoomWidth, kHeight);
    for (auto _ : state) benchmark::DoNotOptimize(DrawZoomedAbsorptionGraphic(kKr, b, 0.86f));
}
BENCHMARK(ZoomedAbsorptionPlot)->Unit(benchmark::kMicrosecond);

void ZoomedAbsorptionSweepBare(benchmark::State& state) {
    NullCanvas c(kZoomWidth, kHeight);
    for (auto _ : state) benchmark::DoNotOptimize(DrawZoomedAbsorptionGraphic(kKr, c, 0.86f));
}
BENCHMARK(ZoomedAbsorptionSweepBare)->Unit(benchmark::kMicrosecond);

// ---- Canvas -----------------------------------------------------------------------------------------

void CursorMove(benchmark::State& state) {
    Bitmap b(kFullWidth, kHeight);
    DrawAbsorptionGraphic(kU, b);
    std::uint16_t from = 100, to = 101;
    DrawCursor(b, from);
    for (auto _ : state) {
        DrawCursor(b, from);  // erases the old line
        DrawCursor(b, to);
        std::swap(from, to);
    }
}
BENCHMARK(CursorMove)->Unit(benchmark::kMicrosecond);

void FarLineIntoTheBitmap(benchmark::State& state) {
    Bitmap b(kFullWidth, kHeight);
    b.setPenColor(kRed);
    for (auto _ : state) {
        b.moveTo(100, -600'000'000);
        b.lineTo(120, 200);
    }
}
BENCHMARK(FarLineIntoTheBitmap)->Unit(benchmark::kMicrosecond);

// ---- Emission ---------------------------------------------------------------------------------------

// The wavelengths of the full-range plot, each evaluated afresh.
void plainFullRangeSweep(std::uint8_t element, std::uint32_t voltage) {
    for (single l = single(extended(12398.5f) / extended(voltage)); l <= 7.0f;
         l = single(extended(l) + 0.001L))
        benchmark::DoNotOptimize(GetSpectralDensity(element, voltage, l, 0.01f));
}

// The wavelengths of the zoomed plot: the skip pass, then the draw pass, each evaluated afresh.
void plainZoomedSweep(std::uint8_t element, std::uint32_t voltage, single C) {
    const extended low = extended(C) - 0.1L, high = extended(C) + 0.1L;
    single l = low > 0 ? single(low) : 0.0001f;
    while (high >= extended(l) && GetSpectralDensity(element, voltage, l, 0.002f) < 0)
        l = single(extended(l) + kZoomStep);
    for (; high >= extended(l); l = single(extended(l) + kZoomStep))
        benchmark::DoNotOptimize(GetSpectralDensity(element, voltage, l, 0.002f));
}

struct EmissionCase {
    std::uint8_t element;
    std::uint32_t voltage;
};

void EmissionPlot(benchmark::State& state, EmissionCase c) {
    Bitmap b(kFullWidth, kHeight);
    for (auto _ : state) benchmark::DoNotOptimize(DrawEmissionGraphic(c.element, c.voltage, b));
}
void EmissionPlainPerPoint(benchmark::State& state, EmissionCase c) {
    for (auto _ : state) plainFullRangeSweep(c.element, c.voltage);
}
BENCHMARK_CAPTURE(EmissionPlot, U_11000V, EmissionCase{kU, 11000})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EmissionPlainPerPoint, U_11000V, EmissionCase{kU, 11000})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EmissionPlot, U_115000V, EmissionCase{kU, 115000})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EmissionPlainPerPoint, U_115000V, EmissionCase{kU, 115000})->Unit(benchmark::kMicrosecond);

struct ZoomCase {
    std::uint8_t element;
    std::uint32_t voltage;
    single centre;
};

void ZoomedEmissionPlot(benchmark::State& state, ZoomCase c) {
    Bitmap b(kZoomWidth, kHeight);
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawZoomedEmissionGraphic(c.element, c.voltage, b, c.centre));
}
void ZoomedEmissionPlainPerPoint(benchmark::State& state, ZoomCase c) {
    for (auto _ : state) plainZoomedSweep(c.element, c.voltage, c.centre);
}
BENCHMARK_CAPTURE(ZoomedEmissionPlot, Fe_11000V, ZoomCase{kFe, 11000, kFeZoomCentre})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ZoomedEmissionPlainPerPoint, Fe_11000V, ZoomCase{kFe, 11000, kFeZoomCentre})
    ->Unit(benchmark::kMicrosecond);
// Points hundreds of millions of pixels above the bitmap: the canvas clips them analytically.
BENCHMARK_CAPTURE(ZoomedEmissionPlot, Hg_115000V_C0, ZoomCase{kHg, 115000, 0.0f})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ZoomedEmissionPlainPerPoint, Hg_115000V_C0, ZoomCase{kHg, 115000, 0.0f})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
