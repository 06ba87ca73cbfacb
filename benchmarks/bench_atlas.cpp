// What xray-plot's atlas costs: all 16 elements' absorption and emission plots written as PNG with the
// index page, beside drawing the same 32 plots without writing them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "plot/plot_files.h"
#include "plot/plot_job.h"

using namespace xrayplot;

namespace {

void WriteAtlas(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("xray-plot-bench-" + std::to_string(getpid()));
    const AtlasRequest request{folder.string(), kDefaultVoltage};
    for (auto _ : state) {
        if (const auto failed = writeAtlas(request)) {
            state.SkipWithError(failed->c_str());
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(WriteAtlas)->Unit(benchmark::kMillisecond);

void DrawAtlasPlots(benchmark::State& state) {
    for (auto _ : state) {
        for (int element = 1; element <= spectra::kElementCount; ++element) {
            for (const model::PlotKind* kind : atlasKinds()) {
                PlotRequest plot;
                plot.kind = kind;
                plot.element = std::uint8_t(element);
                spectra::Bitmap canvas(plot.width, plot.height);
                benchmark::DoNotOptimize(drawPlot(plot, canvas));
            }
        }
    }
}
BENCHMARK(DrawAtlasPlots)->Unit(benchmark::kMillisecond);

}  // namespace
