/*
 * Times a single call of int_lou_az0 with fixed geometry and optics, once per device string, so
 * that the cost of the two devices can be compared.
 */
#include "int_lou/int_lou_az0.h"
#include "int_lou/layer_model.h"

#include <benchmark/benchmark.h>

// The shading calls the routine once per wavelength and band: 117 times for a spectral blind.
static void BM_ExportedRoutine(benchmark::State& state) {
  // Argument 0 selects "h" and argument 1 selects "p"; choosing before the loop keeps this out of
  // the timing.
  const char* device = state.range(0) == 0 ? "h" : "p";
  const float length = 16, distance = 14, angle = 45, abs_out = 0.3f, abs_in = 0.5f, tau = 0.1f;
  float scalars[6];
  float arrays[8][qor::int_lou::kProfileCount];
  for (auto _ : state) {
    int_lou_az0(device, &length, &distance, &angle, &abs_out, &abs_in, &tau, &scalars[0], &scalars[1],
                &scalars[2], arrays[0], arrays[1], arrays[2], arrays[3], &scalars[3], &scalars[4], &scalars[5],
                arrays[4], arrays[5], arrays[6], arrays[7], 1);
    benchmark::DoNotOptimize(scalars);
  }
}
BENCHMARK(BM_ExportedRoutine)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
