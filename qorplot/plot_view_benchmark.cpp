// Drawing a graph whose title and labels are long: the time must grow no faster than their length.
// Drawing a graph of many curves over the library's 56 solar wavelengths: the library's largest (60
// curves) and the most a graph file may hold.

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

void BM_RenderManyCurves(benchmark::State& state) {
  qor::plot::test::EnsureApplication();
  qor::plot::PlotData data;
  data.title = "Curves";
  const auto curves = static_cast<std::size_t>(state.range(0));
  for (std::size_t p = 0; p < 56; ++p) data.x.push_back(300.0 + 40.0 * static_cast<double>(p));
  for (std::size_t c = 0; c < curves; ++c) {
    data.curveLabels.push_back("T" + std::to_string(c));
    std::vector<double>& curve = data.curves.emplace_back();
    for (std::size_t p = 0; p < data.x.size(); ++p) curve.push_back(static_cast<double>((c * 7 + p) % 100) / 100);
  }
  for (auto _ : state) benchmark::DoNotOptimize(qor::plot::RenderPlot(data, QSize(1000, 700)));
}
BENCHMARK(BM_RenderManyCurves)->Arg(60)->Arg(qor::plot::kMostCurves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
