/*
 * Classifies a point against a closed ring of points and measures the ring's signed area. Contains
 * first looks for a matching vertex, then walks the edges, taking unit vectors from the point to
 * both ends of each and summing the angles between them. SignedArea fans the ring into triangles
 * from its first point.
 */
#include "geometry/plinea.h"

#include <algorithm>
#include <cmath>

#include "geometry/storage.h"

namespace qor::shading {
namespace {

constexpr double kTinyLength = 1e-10;

// Unit vector from p to q in double precision; a difference shorter than 1e-10 stays unnormalised.
void UnitTowards(const Vec3& p, const Vec3& q, double out[3]) {
  out[0] = static_cast<double>(q.x) - p.x;
  out[1] = static_cast<double>(q.y) - p.y;
  out[2] = static_cast<double>(q.z) - p.z;
  const double length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
  if (length < kTinyLength) return;
  for (int k = 0; k < 3; ++k) out[k] /= length;
}

}  // namespace

PLINEA::PLINEA(std::size_t count) : points_(AllocateStorage<Vec3>(count, "No hay memoria para el objeto PLINEA")) {}

PLINEA::Where PLINEA::Contains(const Vec3& p, const Vec3& n) const {
  for (const Vec3& q : points_) {
    if (std::fabs(static_cast<double>(q.x) - p.x) < kTinyLength &&
        std::fabs(static_cast<double>(q.y) - p.y) < kTinyLength && std::fabs(static_cast<double>(q.z) - p.z) < kTinyLength)
      return OnVertex;
  }
  if (points_.empty()) return Outside;
  double sum = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    double a[3];
    double b[3];
    UnitTowards(p, points_[i], a);
    UnitTowards(p, points_[(i + 1) % points_.size()], b);
    const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double cosine = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    // The two ends lie in opposite directions from p, so p is between them: (0.5, 0, 0) on the
    // edge from (0, 0, 0) to (1, 0, 0) gives a cosine of -1.
    if (std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]) < kTinyLength && cosine < 0) return OnEdge;
    const double side = n.x * c[0] + n.y * c[1] + n.z * c[2];
    const double angle = std::acos(std::clamp(cosine, -1.0, 1.0));
    if (side > 0) sum += angle;
    if (side < 0) sum -= angle;
  }
  // Reversing n only negates the sum, so both signs count as inside.
  return (sum <= -0.1 || sum >= 0.1) ? Inside : Outside;
}

double PLINEA::SignedArea(const Vec3& n) const {
  if (points_.size() < 3) return 0;
  double area = 0;
  for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
    // Triangles turning against n subtract, which keeps the area of a concave ring right.
    const Vec3 c = (points_[i] - points_[0]).Cross(points_[i + 1] - points_[0]);
    const double half = 0.5 * c.Length();
    area += c.Dot(n) < 0 ? -half : half;
  }
  return area;
}

}  // namespace qor::shading
