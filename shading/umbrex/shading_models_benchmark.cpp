// Speed of the shading models: rays per second (the launch points of the four runs of one model
// call) on one thread for a flat venetian cell, a curved one and a pleat cell; the time of one
// whole dispatcher request through the exchange files; and the dispatcher requests of one whole
// spectral shading computed by ray tracing, one after the other through the exchange files and side
// by side in memory. The last three run on one thread and on as many as ShadingThreads gives (all
// processors, or QOR_SHADING_THREADS), the requests side by side also on 2, 4 ... threads between,
// timed by the clock on the wall.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "foldrix/pleated_cells.h"
#include "foldrix/pleated_model.h"
#include "geometry/exchange_files.h"
#include "geometry/incidence_direction.h"
#include "geometry/testing/scratch_directory.h"
#include "geometry/worker_pool.h"
#include "slatrix/venetian_model.h"
#include "umbrex/requests_side_by_side.h"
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

// Facets 25 mm at an opening angle of 90 degrees.
PleatedBlindInputs PleatCell() {
  PleatedBlindInputs blind;
  blind.openingAngle = 90;
  blind.facetLength = 0.025;
  blind.firstFace = blind.secondFace = kWhite;
  return blind;
}

// The rays launched per second: modelCalls calls of the cell's four runs in every iteration.
void CountRays(benchmark::State& state, ModelCell cell, int modelCalls = 1) {
  state.counters["rays"] = benchmark::Counter(static_cast<double>(modelCalls) *
                                                  static_cast<double>(LaunchPointCount(cell, kDensity)) *
                                                  static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate);
}

// Flat and curved slats (rise in micrometres) at an incidence angle in degrees.
void BM_VenetianCell(benchmark::State& state) {
  ScopedShadingThreads oneThread(1);
  const VenetianBlindInputs blind = VenetianCell(static_cast<double>(state.range(1)) * 1e-6);
  const Vec3 direction = IncidenceDirection(static_cast<float>(state.range(0)), 90);
  std::uint32_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(RunVenetianBlind(blind, direction, kDensity, seed++));
  CountRays(state, BuildVenetianCell(blind));
}
BENCHMARK(BM_VenetianCell)->ArgNames({"theta", "rise_um"})->ArgsProduct({{0, 45}, {0, 2000}})
    ->Unit(benchmark::kMillisecond);

void BM_PleatCell(benchmark::State& state) {
  ScopedShadingThreads oneThread(1);
  const PleatedBlindInputs blind = PleatCell();
  const Vec3 direction = IncidenceDirection(0, 90);
  std::uint32_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(RunPleatedBlind(blind, direction, kDensity, seed++));
  CountRays(state, BuildPleatedCell(blind.openingAngle, blind.facetLength, blind.depth, blind.firstFace,
                                    blind.secondFace));
}
BENCHMARK(BM_PleatCell)->Unit(benchmark::kMillisecond);

// A venetian-blind request at NumberOfRays 1e6 as the calculation library writes it: slats 25 mm
// at 20 mm pitch and 45 degrees, 0.6 m deep, rise in metres.
ShadingDevicesRequest VenetianRequest(float rise, const FaceOpticsLine& faces, float theta) {
  ShadingDevicesRequest request;
  request.deviceType = 1;
  request.geometry = {0, 45, 0.025f, 0.6f, 0.02f, rise};
  request.firstFace = request.secondFace = faces;
  request.rayDensity = static_cast<int>(kDensity);
  request.theta = theta;
  request.phi = 90;
  return request;
}

// One request through the exchange files: the input files, two model calls of four runs each, the
// merged result, then CleanFiles.
bool RunRequest(const ShadingDevicesRequest& request) {
  WriteShadingDevicesRequest(request);
  const bool done = ShadingDevices() == 0;
  CleanFiles();
  return done;
}

const std::vector<std::int64_t> kThreadCounts = {1, ShadingThreads()};

// 1, 2, 4 and so on below ShadingThreads, then ShadingThreads itself: the speed-up from one thread.
std::vector<std::int64_t> ScalingThreadCounts() {
  std::vector<std::int64_t> counts;
  for (std::int64_t n = 1; n < ShadingThreads(); n *= 2) counts.push_back(n);
  counts.push_back(ShadingThreads());
  return counts;
}

// One ShadingDevices request for the flat and the curved venetian cell at 30 degrees (rise in
// micrometres), with the rays it launches per second.
void BM_DispatcherRequest(benchmark::State& state) {
  ScopedShadingThreads threads(static_cast<int>(state.range(0)));
  testing::ScratchDirectory scratch;
  const double rise = static_cast<double>(state.range(1)) * 1e-6;
  const ShadingDevicesRequest request = VenetianRequest(static_cast<float>(rise), kWhite, 30);
  for (auto _ : state)
    if (!RunRequest(request)) state.SkipWithError("the request failed");
  CountRays(state, BuildVenetianCell(VenetianCell(rise)), 2);  // direct and diffuse mode
}
BENCHMARK(BM_DispatcherRequest)->ArgNames({"threads", "rise_um"})->ArgsProduct({kThreadCounts, {0, 2000}})
    ->UseRealTime()->Unit(benchmark::kMillisecond);

// The dispatcher's share of one spectral venetian blind computed by ray tracing: a request for each
// of the 19 grid angles (-90 to 90 degrees) and the 117 wavelengths of the solar, UV and visual
// bands, 2223 in all. The slats' diffuse reflectance runs evenly from 0.1 to 0.85 over the
// wavelengths (a white paint from the UV to the visible); rise in micrometres.
std::vector<ShadingDevicesRequest> SpectralVenetianRequests(std::int64_t riseMicrometres) {
  constexpr int kWavelengths = 56 + 20 + 41;
  const auto rise = static_cast<float>(static_cast<double>(riseMicrometres) * 1e-6);
  std::vector<ShadingDevicesRequest> requests;
  for (int wavelength = 0; wavelength < kWavelengths; ++wavelength) {
    const auto rho = static_cast<float>(0.1 + 0.75 * wavelength / (kWavelengths - 1));
    for (int angle = -90; angle <= 90; angle += 10)
      requests.push_back(VenetianRequest(rise, FaceOpticsLine::Diffuse(rho), static_cast<float>(angle)));
  }
  return requests;
}

// The requests one after the other through the exchange files, each traced on all the threads.
void BM_SpectralVenetianShading(benchmark::State& state) {
  ScopedShadingThreads threads(static_cast<int>(state.range(0)));
  testing::ScratchDirectory scratch;
  const std::vector<ShadingDevicesRequest> requests = SpectralVenetianRequests(state.range(1));
  for (auto _ : state) {
    for (const ShadingDevicesRequest& request : requests) {
      if (!RunRequest(request)) {
        state.SkipWithError("a request failed");
        return;
      }
    }
  }
  state.counters["requests"] = static_cast<double>(requests.size());
}
BENCHMARK(BM_SpectralVenetianShading)->ArgNames({"threads", "rise_um"})->ArgsProduct({kThreadCounts, {0, 2000}})
    ->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// The same requests side by side in memory, as the calculation library runs them, on 1, 2, 4 ...
// threads.
void BM_SpectralVenetianSideBySide(benchmark::State& state) {
  ScopedShadingThreads threads(static_cast<int>(state.range(0)));
  const std::vector<ShadingDevicesRequest> requests = SpectralVenetianRequests(state.range(1));
  for (auto _ : state) {
    for (const RequestOutcome& outcome : RunRequestsSideBySide(requests)) {
      if (!outcome.result) {
        state.SkipWithError(("a request failed: " + outcome.reason).c_str());
        return;
      }
    }
  }
  state.counters["requests"] = static_cast<double>(requests.size());
}
BENCHMARK(BM_SpectralVenetianSideBySide)->ArgNames({"threads", "rise_um"})
    ->ArgsProduct({ScalingThreadCounts(), {0, 2000}})
    ->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace qor::shading

BENCHMARK_MAIN();
