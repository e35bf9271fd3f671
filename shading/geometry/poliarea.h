#pragma once
// A planar polygon with holes: ring 0 is the outline, further rings are holes. It is hit from the
// side its normal points to; ring 0 turns positively about the normal.

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/plinea.h"
#include "geometry/surface.h"

namespace qor::shading {

// Whether the polygon accepts only rays whose direction is of unit length (within 1e-5).
enum class DirectionCheck { None, UnitLength };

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

// Whether a point of the face's plane lies within the parallelogram (or on its outline).
inline bool WithinParallelogram(const ParallelogramFace& f, const double p[3]) {
  const double alpha = f.dual1[0] * p[0] + f.dual1[1] * p[1] + f.dual1[2] * p[2] - f.offset1;
  const double beta = f.dual2[0] * p[0] + f.dual2[1] * p[1] + f.dual2[2] * p[2] - f.offset2;
  return alpha >= -kEdgeTolerance && alpha <= 1 + kEdgeTolerance && beta >= -kEdgeTolerance &&
         beta <= 1 + kEdgeTolerance;
}

// One face of a parallelogram by its components: the plane (normal . p = offset) and the two dual
// vectors with their offsets.
struct ParallelogramComponents {
  double nx, ny, nz, offset;
  double ax, ay, az, aOffset;
  double bx, by, bz, bOffset;
  double unitLengthOnly;  // 1 when only directions of unit length may meet it
};

// Whether the ray meets the face from its front side within the parallelogram; the hit lies at
// t = b / m. Written without division or branches, as the innermost test of the tracer (and one
// that vectorises over faces): alpha and beta are compared after multiplication by m > 0.
inline bool CrossesParallelogram(const ParallelogramComponents& f, const RayInDouble& r, double& b, double& m) {
  const double ox = r.o[0], oy = r.o[1], oz = r.o[2], dx = r.d[0], dy = r.d[1], dz = r.d[2];
  m = -(f.nx * dx + f.ny * dy + f.nz * dz);
  b = f.nx * ox + f.ny * oy + f.nz * oz - f.offset;
  const double alpha = (f.ax * ox + f.ay * oy + f.az * oz - f.aOffset) * m + (f.ax * dx + f.ay * dy + f.az * dz) * b;
  const double beta = (f.bx * ox + f.by * oy + f.bz * oz - f.bOffset) * m + (f.bx * dx + f.by * dy + f.bz * dz) * b;
  const double lo = -kEdgeTolerance * m, hi = (1 + kEdgeTolerance) * m;
  const double unitLength = r.unitLength ? 1 : 0;
  // In front of the plane (not on it), running towards it, with an accepted direction length.
  return (m >= 1e-10) & (b >= 1e-10) & (unitLength >= f.unitLengthOnly) & (alpha >= lo) & (alpha <= hi) &
         (beta >= lo) & (beta <= hi);
}

inline ParallelogramComponents ComponentsOf(const ParallelogramFace& f) {
  return {f.normal[0], f.normal[1], f.normal[2], f.offset,  f.dual1[0], f.dual1[1], f.dual1[2],
          f.offset1,   f.dual2[0], f.dual2[1], f.dual2[2], f.offset2, f.unitLengthOnly ? 1.0 : 0.0};
}

class POLIAREA final : public Surface {
public:
  explicit POLIAREA(std::size_t ringCount, DirectionCheck check = DirectionCheck::None);

  void SetRing(std::size_t index, PLINEA ring) { rings_[index] = std::move(ring); }
  const PLINEA& Ring(std::size_t index) const { return rings_[index]; }

  // Inside ring 0, on its vertices or edges, and not strictly inside a hole.
  bool Contains(const Vec3& p) const;

  bool Intersect(const Ray& ray, Vec3& point, double& t) override;
  void Prepare() override;
  Vec3 LocalToGlobal(const Vec3& a) const override { return u_ * a.x + v_ * a.y + normal_ * a.z; }
  Vec3 Normal() const override { return normal_; }
  GridShape GridSize(double density) const override;
  std::optional<Vec3> GridPoint(int row, int rows, int column, int columns) override;
  double Area() const override;

  // The parallelogram data, or none for another polygon.
  const ParallelogramFace* Parallelogram() const override { return parallelogram_ ? &face_ : nullptr; }

  const Vec3& Origin() const { return origin_; }
  const Vec3& U() const { return u_; }
  const Vec3& V() const { return v_; }

private:
  bool ContainsByRings(const Vec3& p) const;

  std::vector<PLINEA> rings_;
  DirectionCheck check_;
  Vec3 origin_;
  Vec3 normal_;
  Vec3 u_;
  Vec3 v_;
  float umin_ = 0, vmin_ = 0, umax_ = 0, vmax_ = 0;
  // A polygon of one parallelogram ring is tested by its coordinates along its two edges, inside
  // when both lie in [0, 1]; any other by the angle sums of its rings.
  bool parallelogram_ = false;
  ParallelogramFace face_{};
  // A rectangle fills its (u, v) bounds, so every grid point lies inside it.
  bool rectangle_ = false;
};

// A prepared polygon of one ring through the four points, carrying the optics; the ring's turn
// about the normal (right-hand rule) gives the side from which it is hit.
std::unique_ptr<POLIAREA> MakeQuad(const std::array<Vec3, 4>& ring, const FaceOpticsLine& optics,
                                   DiffusePassage passage = DiffusePassage::Scattered,
                                   DirectionCheck check = DirectionCheck::None);

}  // namespace qor::shading
