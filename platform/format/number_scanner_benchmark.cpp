// Reading numbers one after another: the time must grow with the length of the text, not its square.
//  - a line of N numbers, as a point line of a graph file, read to its end;
//  - a standard spectra file (41 pairs of wavelength and value) followed by many blanks: its pairs,
//    then the check that only blanks are left.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "format/number_format.h"

namespace {

void BM_ReadALineOfNumbers(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  std::string line;
  for (std::size_t i = 0; i < count; ++i) line += qor::fmt::Format("%.4f ", static_cast<double>(i % 10000) / 10000);
  for (auto _ : state) {
    qor::fmt::NumberScanner scanner(line);
    std::size_t read = 0;
    while (!scanner.AtEnd() && scanner.NextDouble()) ++read;
    if (read != count) state.SkipWithError("not every number was read");
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_ReadALineOfNumbers)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_ReadASpectraFileFollowedByBlanks(benchmark::State& state) {
  std::ifstream file(QOR_SPECTRA_DIR "/s_d65.dat", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (text.empty()) {
    state.SkipWithError("the spectra file cannot be read");
    return;
  }
  text.append(static_cast<std::size_t>(state.range(0)) << 20, ' ');
  for (auto _ : state) {
    qor::fmt::NumberScanner scanner(text);
    for (int i = 0; i < 41; ++i) {
      benchmark::DoNotOptimize(scanner.NextDouble());
      benchmark::DoNotOptimize(scanner.NextDouble());
    }
    if (!scanner.AtEnd()) state.SkipWithError("more than the 41 pairs");
  }
  state.SetLabel(std::to_string(state.range(0)) + " MiB of blanks");
}
BENCHMARK(BM_ReadASpectraFileFollowedByBlanks)->Arg(0)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
