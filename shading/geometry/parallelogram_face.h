#pragma once
// The test of a ray against a parallelogram face in double precision, shared by the polygon itself
// and by the cell, which tests all the faces of a cell of parallelograms in one loop.

#include <cmath>

#include "geometry/ray.h"

namespace qor::shading {

// A ray in double precision, converted once for the tests against many faces.
struct RayInDouble {
  // The length of the direction is checked only when some face asks for it.
  explicit RayInDouble(const Ray& ray, bool checkLength = true)
      : o{ray.origin.x, ray.origin.y, ray.origin.z}, d{ray.direction.x, ray.direction.y, ray.direction.z} {
    const double length = checkLength ? std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) : 1;
    unitLength = length >= 0.99999 && length <= 1.00001;
  }
  // The point at parameter t, rounded to single precision.
  Vec3 At(double t) const { return Vec3::FromDoubles(o[0] + t * d[0], o[1] + t * d[1], o[2] + t * d[2]); }

  double o[3];
  double d[3];
  bool unitLength;
};

// A parallelogram polygon (every polygon of the model cells) in double precision: its plane
// (normal . p = offset) and the dual vectors of its edges, so that a point q of the plane is
// origin + alpha * edge1 + beta * edge2 with alpha = q . dual1 - offset1 and beta = q . dual2 - offset2.
struct ParallelogramFace {
  double normal[3];
  double offset;
  double dual1[3];
  double offset1;
  double dual2[3];
  double offset2;
  double corners[4][3];
  bool unitLengthOnly;
};

// Points within this fraction of an edge's length outside a parallelogram still count as on its
// edge, which closes the seams between neighbouring faces against single-precision rounding.
inline constexpr double kEdgeTolerance = 1e-6;

// One face of a parallelogram by its components: the plane (normal . p = offset) and the two dual
// vectors with their offsets.
struct ParallelogramComponents {
  double nx, ny, nz, offset;
  double ax, ay, az, aOffset;
  double bx, by, bz, bOffset;
  double unitLengthOnly;  // 1 when only directions of unit length may meet it
};

// Whether the ray, running towards the face's front side with an accepted direction length, crosses
// its plane within the parallelogram, wherever its origin lies; the crossing lies at t = b / m, b
// being the origin's height above the plane. Written without division or branches, as the innermost
// test of the tracer (and one that vectorises over faces): alpha and beta are compared after
// multiplication by m > 0.
inline bool ReachesParallelogram(const ParallelogramComponents& f, const RayInDouble& r, double& b, double& m) {
  const double ox = r.o[0], oy = r.o[1], oz = r.o[2], dx = r.d[0], dy = r.d[1], dz = r.d[2];
  m = -(f.nx * dx + f.ny * dy + f.nz * dz);
  b = f.nx * ox + f.ny * oy + f.nz * oz - f.offset;
  const double alpha = (f.ax * ox + f.ay * oy + f.az * oz - f.aOffset) * m + (f.ax * dx + f.ay * dy + f.az * dz) * b;
  const double beta = (f.bx * ox + f.by * oy + f.bz * oz - f.bOffset) * m + (f.bx * dx + f.by * dy + f.bz * dz) * b;
  const double lo = -kEdgeTolerance * m, hi = (1 + kEdgeTolerance) * m;
  const double unitLength = r.unitLength ? 1 : 0;
  return (m >= 1e-10) & (unitLength >= f.unitLengthOnly) & (alpha >= lo) & (alpha <= hi) & (beta >= lo) &
         (beta <= hi);
}

// Whether the ray meets the face from its front side within the parallelogram, starting in front of
// its plane (not on it); the hit lies at t = b / m.
inline bool CrossesParallelogram(const ParallelogramComponents& f, const RayInDouble& r, double& b, double& m) {
  return ReachesParallelogram(f, r, b, m) & (b >= 1e-10);
}

inline ParallelogramComponents ComponentsOf(const ParallelogramFace& f) {
  return {f.normal[0], f.normal[1], f.normal[2], f.offset,  f.dual1[0], f.dual1[1], f.dual1[2],
          f.offset1,   f.dual2[0], f.dual2[1], f.dual2[2], f.offset2, f.unitLengthOnly ? 1.0 : 0.0};
}

// Whether a point of the face's plane lies within the parallelogram (or on its outline).
inline bool WithinParallelogram(const ParallelogramComponents& f, const double p[3]) {
  const double alpha = f.ax * p[0] + f.ay * p[1] + f.az * p[2] - f.aOffset;
  const double beta = f.bx * p[0] + f.by * p[1] + f.bz * p[2] - f.bOffset;
  return alpha >= -kEdgeTolerance && alpha <= 1 + kEdgeTolerance && beta >= -kEdgeTolerance &&
         beta <= 1 + kEdgeTolerance;
}
inline bool WithinParallelogram(const ParallelogramFace& f, const double p[3]) {
  return WithinParallelogram(ComponentsOf(f), p);
}

}  // namespace qor::shading
