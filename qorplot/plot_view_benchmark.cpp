// Drawing a graph whose title and labels are long: the time must grow no faster than their length.

#include <benchmark/benchmark.h>

#include "png_export.h"
#include "test_support.h"

namespace {

void BM_RenderWithLongTexts(benchmark::State& state) {
  qor::plot::test::EnsureApplication();
  const auto length = static_cast<std::size_t>(state.range(0));
  qor::plot::PlotData data;
  data.title = std::string(length, 'T');
  data.xLabel = std::string(length, 'x');
  data.yLabel = std::string(length, 'y');
  data.curveLabels = {std::string(length, 'c')};
  data.x = {300, 2500};
  data.curves = {{0.2, 0.8}};
  for (auto _ : state) benchmark::DoNotOptimize(qor::plot::RenderPlot(data, QSize(640, 480)));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RenderWithLongTexts)->RangeMultiplier(10)->Range(100, 1'000'000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
