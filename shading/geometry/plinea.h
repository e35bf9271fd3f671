#pragma once
// A closed ring of points; the ring closes from the last point back to the first.

#include <cstddef>
#include <vector>

#include "geometry/vec3.h"

namespace qor::shading {

class PLINEA {
public:
  enum Where : int { Outside = 0, Inside = 1, OnVertex = 2, OnEdge = 3 };

  explicit PLINEA(std::size_t count = 0);

  std::size_t Count() const { return points_.size(); }
  Vec3& operator[](std::size_t i) { return points_[i]; }
  const Vec3& operator[](std::size_t i) const { return points_[i]; }

  // Where p lies with respect to the ring seen along the normal n, by the sum of the angles that the
  // edges subtend at p (about 2 pi inside, about 0 outside).
  Where Contains(const Vec3& p, const Vec3& n) const;
  // Area of the ring, positive when it turns positively about n (right-hand rule).
  double SignedArea(const Vec3& n) const;

private:
  std::vector<Vec3> points_;
};

}  // namespace qor::shading
