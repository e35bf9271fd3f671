/*
 * Binds a surface to optics that refer back to it, so a copy builds its own, and sizes near-square
 * grids.
 */
#include "geometry/surface.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "geometry/surface_optics.h"

namespace qor::shading {

Surface::Surface() = default;
Surface::~Surface() = default;

Surface::Surface(const Surface& other)
    : optics_(other.optics_ ? std::make_unique<SurfaceOptics>(*this, other.optics_->Line(), other.optics_->Passage())
                            : nullptr) {}

void Surface::AttachOptics(const FaceOpticsLine& line, DiffusePassage passage) {
  optics_ = std::make_unique<SurfaceOptics>(*this, line, passage);
}

GridShape GridFor(double du, double dv, double density) {
  const double n = std::min(std::floor(du * dv * density), static_cast<double>(INT_MAX));
  // Negated so that a NaN product also gives the empty grid.
  if (!(n >= 1)) return {};
  const double rows = std::sqrt(n * dv / du);
  if (rows < 1) return {static_cast<int>(n), 1};
  const double columns = du * rows / dv;
  if (columns < 1) return {1, static_cast<int>(n)};
  // Truncation can lose cells: du 2, dv 1, density 10 give n 20, rows 3.16, columns 6.32, hence 6
  // by 3.
  return {static_cast<int>(columns), static_cast<int>(rows)};
}

}  // namespace qor::shading
