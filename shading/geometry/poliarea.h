#pragma once
// A planar polygon with holes: ring 0 is the outline, further rings are holes. It is hit from the
// side its normal points to; ring 0 turns positively about the normal.

#include <array>
#include <memory>
#include <vector>

#include "geometry/parallelogram_face.h"
#include "geometry/plinea.h"
#include "geometry/surface.h"

namespace qor::shading {

// Whether the polygon accepts only rays whose direction is of unit length (within 1e-5).
enum class DirectionCheck { None, UnitLength };

class POLIAREA final : public Surface {
public:
  explicit POLIAREA(std::size_t ringCount, DirectionCheck check = DirectionCheck::None);

  void SetRing(std::size_t index, PLINEA ring) { rings_[index] = std::move(ring); }
  const PLINEA& Ring(std::size_t index) const { return rings_[index]; }

  // Inside ring 0, on its vertices or edges, and not strictly inside a hole.
  bool Contains(const Vec3& p) const;

  std::unique_ptr<Surface> Clone() const override { return std::make_unique<POLIAREA>(*this); }
  bool Intersect(const Ray& ray, double nearest, double farthest, Vec3& point, double& t) override;
  void Prepare() override;
  Vec3 LocalToGlobal(const Vec3& a) const override { return u_ * a.x + v_ * a.y + normal_ * a.z; }
  Vec3 Normal() const override { return normal_; }
  GridShape GridSize(double density) const override;
  std::optional<Vec3> GridPoint(int row, int rows, int column, int columns) override;
  double Area() const override;
  double ExtentAlong(const double direction[3]) const override;
  double FarthestAlong(const double direction[3]) const override;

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
                                   DiffusePassage passage = DiffusePassage::AsMaterial,
                                   DirectionCheck check = DirectionCheck::None);

}  // namespace qor::shading
