// Several programs calling the library at once on a copy of the demo database: 8 programs of 125
// calls each (the spectral low-e pane and the low-e double glazing in its summer environment, in
// turn). Reports the wall time of the whole run and the calls that failed.
//
// The library opens QOR.mdb beside the calling program, so this program lies in a folder of its own.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/testing/spectra_folder.h"
#include "entry/testing/concurrent_callers.h"
#include "process/process_environment.h"

namespace fs = std::filesystem;
using namespace qor::calc::concurrent_calls;

namespace {

constexpr Records kRecords{4, 7};  // "Energy Advantage Low-E", "Low-e double glazing 5-16-5 argon"

void BM_ProgramsAtOnce(benchmark::State& state) {
  const fs::path folder = qor::process::ExecutableFolder();
  qor::calc::CopyStandardSpectra(QOR_SPECTRA_DIR, folder);
  const int programs = static_cast<int>(state.range(0));
  const int calls = static_cast<int>(state.range(1));
  Outcome outcome;
  for (auto _ : state) {
    fs::copy_file(QOR_DEMO_DATABASE, folder / "QOR.mdb", fs::copy_options::overwrite_existing);
    outcome = RunAtOnce(programs, [&](int) { return MakeCalls(folder / "QOR.mdb", kRecords, calls, false); });
    state.SetIterationTime(outcome.seconds);
  }
  state.counters["calls"] = outcome.total.calls;
  state.counters["failed"] = outcome.total.failed;
  if (!outcome.allEnded) state.SkipWithError("a program did not end normally");
}
BENCHMARK(BM_ProgramsAtOnce)->Args({1, 250})->Args({2, 200})->Args({8, 125})->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
