#pragma once
// Small shapes for the geometry tests.

#include <memory>

#include "geometry/poliarea.h"

namespace qor::shading::testing {

// A polygon with the one ring p0, p1, p2, p3, prepared and carrying the given optics.
inline std::unique_ptr<POLIAREA> Quad(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                                      const FaceOpticsLine& optics = FaceOpticsLine::Black(),
                                      DirectionCheck check = DirectionCheck::None) {
  return MakeQuad({p0, p1, p2, p3}, optics, DiffusePassage::Scattered, check);
}

// The unit square in the plane x = offset, facing +x.
inline std::unique_ptr<POLIAREA> SquareFacingPlusX(float offset = 0,
                                                   const FaceOpticsLine& optics = FaceOpticsLine::Black()) {
  return Quad({offset, 0, 0}, {offset, 1, 0}, {offset, 1, 1}, {offset, 0, 1}, optics);
}

}  // namespace qor::shading::testing
