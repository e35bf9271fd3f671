// Cost of the inside-polygon test of a slat face: the test by edge coordinates that the polygons of
// the model cells use, against the angle-sum test of the ring.

#include <benchmark/benchmark.h>

#include <vector>

#include "geometry/test_shapes.h"

namespace qor::shading {
namespace {

struct SlatFace {
  std::unique_ptr<POLIAREA> polygon = testing::Quad({0.0177f, 0.0023f, 0}, {0, 0.02f, 0}, {0, 0.02f, 0.6f},
                                                    {0.0177f, 0.0023f, 0.6f});
  std::vector<Vec3> points;
  SlatFace() {
    for (int i = 0; i < 1024; ++i) {
      const float a = (i % 37) / 30.0f - 0.1f, b = (i % 101) / 90.0f - 0.05f;
      points.push_back(Vec3{0.0177f, 0.0023f, 0} + Vec3{-0.0177f, 0.0177f, 0} * a + Vec3{0, 0, 0.6f} * b);
    }
  }
};

void BM_ContainsByEdgeCoordinates(benchmark::State& state) {
  SlatFace face;
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(face.polygon->Contains(face.points[i++ & 1023]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ContainsByEdgeCoordinates);

void BM_ContainsByAngleSum(benchmark::State& state) {
  SlatFace face;
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(face.polygon->Ring(0).Contains(face.points[i++ & 1023], face.polygon->Normal()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ContainsByAngleSum);

}  // namespace
}  // namespace qor::shading

BENCHMARK_MAIN();
