#pragma once
// The diffuse values that a blind's own direct values imply: their cosine-weighted integral over the
// hemisphere of incidence. The cells do not change along the slats or folds, so what a beam does
// depends on its profile angle psi (its angle from the normal within the cross-section) alone, and
// under diffuse (Lambertian) light the profile angle is distributed as cos(psi) / 2 over -90 to 90
// degrees. The integral is taken by Gauss-Legendre quadrature over psi.

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "geometry/face_optics_line.h"
#include "geometry/vec3.h"

namespace qor::shading::testing {

struct SideTotals {
  double transmitted = 0;  // direct and direct-to-diffuse
  double reflected = 0;
};

struct HemisphericalTotals {
  SideTotals front, back;
  // The sum of the squared weights: the integral of values that each carry a standard deviation
  // sigma carries sigma * sqrt(squaredWeights).
  double squaredWeights = 0;
};

// The nodes and weights of Gauss-Legendre quadrature of n points on [-1, 1].
inline void GaussLegendre(int n, std::vector<double>& nodes, std::vector<double>& weights) {
  nodes.assign(n, 0);
  weights.assign(n, 0);
  for (int i = 0; i < n; ++i) {
    double z = std::cos(M_PI * (i + 0.75) / (n + 0.5)), derivative = 1;
    for (int step = 0; step < 100; ++step) {
      double p = 1, previous = 0;
      for (int j = 0; j < n; ++j) {
        const double older = previous;
        previous = p;
        p = ((2 * j + 1) * z * previous - j * older) / (j + 1);
      }
      derivative = n * (z * p - previous) / (z * z - 1);
      const double last = z;
      z -= p / derivative;
      if (std::fabs(z - last) < 1e-15) break;
    }
    nodes[i] = z;
    weights[i] = 2 / ((1 - z * z) * derivative * derivative);
  }
}

// The hemispherical integral of the direct totals of run, which traces a blind for light from the
// given direction (towards the source) with its nodeth seed.
inline HemisphericalTotals IntegrateDirectTotals(const std::function<OpticalResult(const Vec3&, int node)>& run,
                                                 int nodes = 32) {
  std::vector<double> x, w;
  GaussLegendre(nodes, x, w);
  HemisphericalTotals totals;
  for (int i = 0; i < nodes; ++i) {
    const double psi = x[i] * M_PI / 2;
    const double weight = w[i] * M_PI / 2 * std::cos(psi) / 2;
    const OpticalResult r = run(Vec3::FromDoubles(std::cos(psi), std::sin(psi), 0), i);
    for (auto [line, side] : {std::pair{&r.front, &totals.front}, std::pair{&r.back, &totals.back}}) {
      side->transmitted += weight * (line->tauDirect + line->tauDirectToDiffuse);
      side->reflected += weight * (line->rhoDirect + line->rhoDirectToDiffuse);
    }
    totals.squaredWeights += weight * weight;
  }
  return totals;
}

}  // namespace qor::shading::testing
