// Speed of the shading models: rays per second of CPU time (launch points of the four runs of one
// model call) for a flat venetian cell, a curved one and a pleat cell, and the time of one whole
// dispatcher request through the exchange files.

#include <benchmark/benchmark.h>

#include "foldrix/pleated_model.h"
#include "geometry/exchange_files.h"
#include "geometry/incidence_direction.h"
#include "geometry/testing/scratch_directory.h"
#include "slatrix/venetian_model.h"
#include "umbrex/shading_devices.h"

namespace qor::shading {
namespace {

constexpr double kDensity = 1e6;  // launch points per square metre, as NumberOfRays
const FaceOpticsLine kWhite = FaceOpticsLine::Diffuse(0.8f);

// Slat 25 mm, pitch 20 mm, 45 degrees, white diffuse slats, 0.6 m deep.
VenetianBlindInputs VenetianCell(double rise) {
  VenetianBlindInputs blind;
  blind.slatAngle = 45;
  blind.slatWidth = 0.025;
  blind.slatDistance = 0.02;
  blind.rise = rise;
  blind.firstFace = blind.secondFace = kWhite;
  return blind;
}

void CountRays(benchmark::State& state, double apertureArea) {
  state.counters["rays"] =
      benchmark::Counter(4 * std::floor(apertureArea * kDensity) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_FlatVenetianCell(benchmark::State& state) {
  const Vec3 direction = IncidenceDirection(static_cast<float>(state.range(0)), 90);
  std::uint32_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(RunVenetianBlind(VenetianCell(0), direction, kDensity, seed++));
  CountRays(state, 0.02 * 0.6);
}
BENCHMARK(BM_FlatVenetianCell)->Arg(0)->Arg(45)->Unit(benchmark::kMillisecond);

void BM_CurvedVenetianCell(benchmark::State& state) {
  const Vec3 direction = IncidenceDirection(0, 90);
  std::uint32_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(RunVenetianBlind(VenetianCell(0.002), direction, kDensity, seed++));
  CountRays(state, 0.02 * 0.6);
}
BENCHMARK(BM_CurvedVenetianCell)->Unit(benchmark::kMillisecond);

// Facets 25 mm at an opening angle of 90 degrees.
void BM_PleatCell(benchmark::State& state) {
  PleatedBlindInputs blind;
  blind.openingAngle = 90;
  blind.facetLength = 0.025;
  blind.firstFace = blind.secondFace = kWhite;
  const Vec3 direction = IncidenceDirection(0, 90);
  std::uint32_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(RunPleatedBlind(blind, direction, kDensity, seed++));
  CountRays(state, 2 * 0.025 * std::sin(M_PI / 4) * 0.6);
}
BENCHMARK(BM_PleatCell)->Unit(benchmark::kMillisecond);

// One ShadingDevices request for the flat venetian cell at 30 degrees, NumberOfRays 1e6: the input
// files, two model calls of four runs each, the merged result; then CleanFiles.
void BM_DispatcherRequest(benchmark::State& state) {
  testing::ScratchDirectory scratch;
  ShadingDevicesRequest request;
  request.deviceType = 1;
  request.geometry = {0, 45, 0.025f, 0.6f, 0.02f, 0};
  request.firstFace = request.secondFace = kWhite;
  request.rayDensity = 1000000;
  request.theta = 30;
  request.phi = 90;
  for (auto _ : state) {
    WriteShadingDevicesRequest(request);
    if (ShadingDevices() != 0) state.SkipWithError("the request failed");
    CleanFiles();
  }
}
BENCHMARK(BM_DispatcherRequest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qor::shading

BENCHMARK_MAIN();
