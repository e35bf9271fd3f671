/*
 * Turns a planar polygon given by rings into a surface that can be hit by rays, sampled on a grid
 * and measured. Prepare must run once the rings are set: it derives the frame, the bounds in that
 * frame and, for a single ring of four suitable points, the parallelogram data. Containment and
 * ray hits then take the fast parallelogram test where that data exists, and the angle sums of the
 * rings otherwise. The grid spans the bounds of the outline and drops points that miss the
 * polygon.
 */
#include "geometry/poliarea.h"

#include <algorithm>
#include <cmath>

#include "geometry/storage.h"

namespace qor::shading {
namespace {

constexpr double kTiny = 1e-10;

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Widening before subtracting keeps digits that a single-precision difference could round away.
void Difference(const Vec3& p, const Vec3& q, double out[3]) {
  out[0] = static_cast<double>(p.x) - q.x;
  out[1] = static_cast<double>(p.y) - q.y;
  out[2] = static_cast<double>(p.z) - q.z;
}

}  // namespace

POLIAREA::POLIAREA(std::size_t ringCount, DirectionCheck check)
    : rings_(AllocateStorage<PLINEA>(ringCount, "No hay memoria para el objeto POLIAREA")), check_(check) {}

void POLIAREA::Prepare() {
  const PLINEA& outline = rings_[0];
  origin_ = outline[0];
  u_ = (outline[1] - outline[0]).Normalised();
  // The first, second and last points must not lie in one line, or this cross product gives no
  // direction.
  normal_ = u_.Cross(outline[outline.Count() - 1] - outline[0]).Normalised();
  // At a concave first corner the cross product points the wrong way and the outline's area comes
  // out negative. The flip must come before v_ is formed, so that u_, v_ and normal_ stay
  // right-handed.
  if (outline.SignedArea(normal_) < 0) normal_ = -normal_;
  v_ = normal_.Cross(u_);
  // The first point is the origin and projects to (0, 0), so the bounds start there and the loop
  // starts at the second point.
  umin_ = vmin_ = umax_ = vmax_ = 0;
  for (std::size_t i = 1; i < outline.Count(); ++i) {
    const Vec3 d = outline[i] - origin_;
    const auto pu = static_cast<float>(d.Dot(u_));
    const auto pv = static_cast<float>(d.Dot(v_));
    umin_ = std::min(umin_, pu);
    umax_ = std::max(umax_, pu);
    vmin_ = std::min(vmin_, pv);
    vmax_ = std::max(vmax_, pv);
  }

  // Cleared first, so that preparing again with another kind of ring falls back to the angle sums
  // instead of stale face data.
  parallelogram_ = rectangle_ = false;
  if (rings_.size() != 1 || outline.Count() != 4) return;
  double e1[3], e2[3], diagonal[3];
  Difference(outline[1], outline[0], e1);
  Difference(outline[3], outline[0], e2);
  Difference(outline[2], outline[0], diagonal);
  const double a = Dot(e1, e1), b = Dot(e1, e2), c = Dot(e2, e2);
  const double det = a * c - b * b;
  double gap[3] = {e1[0] + e2[0] - diagonal[0], e1[1] + e2[1] - diagonal[1], e1[2] + e2[2] - diagonal[2]};
  // det / (a * c) is the squared sine of the corner angle, so this refuses edges of no length or
  // nearly in line, and the negated comparison also refuses NaN. The gap is how far the third
  // corner lies from where the two edges would put it.
  if (!(det > kTiny * a * c) || std::sqrt(Dot(gap, gap)) > kEdgeTolerance * (std::sqrt(a) + std::sqrt(c))) return;
  face_.normal[0] = normal_.x;
  face_.normal[1] = normal_.y;
  face_.normal[2] = normal_.z;
  face_.offset = origin_.Dot(normal_);
  const double o[3] = {origin_.x, origin_.y, origin_.z};
  for (int k = 0; k < 3; ++k) {
    // Each dual vector gives 1 with its own edge and 0 with the other. Edges (2, 0, 0) and (0, 0,
    // 3) have a = 4, b = 0, c = 9 and det = 36, so dual1 is (0.5, 0, 0), and a point halfway along
    // the first edge gets alpha 0.5.
    face_.dual1[k] = (c * e1[k] - b * e2[k]) / det;
    face_.dual2[k] = (a * e2[k] - b * e1[k]) / det;
  }
  face_.offset1 = Dot(o, face_.dual1);
  face_.offset2 = Dot(o, face_.dual2);
  for (std::size_t i = 0; i < 4; ++i) {
    face_.corners[i][0] = outline[i].x;
    face_.corners[i][1] = outline[i].y;
    face_.corners[i][2] = outline[i].z;
  }
  face_.unitLengthOnly = check_ == DirectionCheck::UnitLength;
  parallelogram_ = true;
  rectangle_ = std::fabs(b) <= 1e-9 * std::sqrt(a * c);
}

bool POLIAREA::ContainsByRings(const Vec3& p) const {
  if (rings_[0].Contains(p, normal_) == PLINEA::Outside) return false;
  for (std::size_t i = 1; i < rings_.size(); ++i)
    if (rings_[i].Contains(p, normal_) == PLINEA::Inside) return false;
  return true;
}

bool POLIAREA::Contains(const Vec3& p) const {
  if (!parallelogram_) return ContainsByRings(p);
  // The dual vectors lie in the plane, so height above it goes unnoticed here: p must already be
  // on the plane.
  const double q[3] = {p.x, p.y, p.z};
  return WithinParallelogram(face_, q);
}

bool POLIAREA::Intersect(const Ray& ray, double nearest, double /*farthest*/, Vec3& point, double& t) {
  const RayInDouble r(ray);
  if (parallelogram_) {
    double b = 0, m = 0;
    // The crossing test fills b and m and ensures m > 0, so it has to come before the division.
    if (!CrossesParallelogram(ComponentsOf(face_), r, b, m) || b / m < nearest) return false;
    t = b / m;
    point = r.At(t);
    return true;
  }
  const double offset[3] = {r.o[0] - origin_.x, r.o[1] - origin_.y, r.o[2] - origin_.z};
  const double b = offset[0] * normal_.x + offset[1] * normal_.y + offset[2] * normal_.z;
  if (b < kTiny) return false;  // starts behind the plane or on it
  if (check_ == DirectionCheck::UnitLength && !r.unitLength) return false;
  const double e = normal_.Dot(ray.direction);
  if (e > -kTiny) return false;  // parallel or running away
  const double hitT = -b / e;
  if (hitT < nearest) return false;
  const Vec3 candidate = r.At(hitT);
  if (!Contains(candidate)) return false;
  point = candidate;
  t = hitT;
  return true;
}

GridShape POLIAREA::GridSize(double density) const {
  return GridFor(static_cast<double>(umax_) - umin_, static_cast<double>(vmax_) - vmin_, density);
}

std::optional<Vec3> POLIAREA::GridPoint(int row, int rows, int column, int columns) {
  const double du = static_cast<double>(umax_) - umin_;
  const double dv = static_cast<double>(vmax_) - vmin_;
  // Cell centres sit at odd multiples of half a cell. Both counts divide, so they must be above
  // zero.
  const auto pu = static_cast<float>(umin_ + (2.0 * column + 1) / (2.0 * columns) * du);
  const auto pv = static_cast<float>(vmin_ + (2.0 * row + 1) / (2.0 * rows) * dv);
  const Vec3 p = origin_ + u_ * pu + v_ * pv;
  if (!rectangle_ && !Contains(p)) return std::nullopt;
  return p;
}

double POLIAREA::Area() const {
  double area = rings_[0].SignedArea(normal_);
  // The absolute value lets a hole be listed in either turning direction.
  for (std::size_t i = 1; i < rings_.size(); ++i) area -= std::fabs(rings_[i].SignedArea(normal_));
  return area;
}

// A projection peaks at a corner of the outline, so the holes need no look. The result scales with
// the length of direction.
double POLIAREA::ExtentAlong(const double direction[3]) const {
  double farthest = -HUGE_VAL;
  const PLINEA& outline = rings_[0];
  for (std::size_t i = 0; i < outline.Count(); ++i) {
    const double p[3] = {outline[i].x, outline[i].y, outline[i].z};
    farthest = std::max(farthest, Dot(direction, p));
  }
  return farthest;
}

double POLIAREA::FarthestAlong(const double direction[3]) const {
  const double farthest = ExtentAlong(direction);
  if (!parallelogram_) return farthest;
  // A parallelogram is met up to kEdgeTolerance of its edges beyond its outline.
  double e1[3], e2[3];
  for (int k = 0; k < 3; ++k) {
    e1[k] = face_.corners[1][k] - face_.corners[0][k];
    e2[k] = face_.corners[3][k] - face_.corners[0][k];
  }
  return farthest + kEdgeTolerance * (std::fabs(Dot(direction, e1)) + std::fabs(Dot(direction, e2)));
}

std::unique_ptr<POLIAREA> MakeQuad(const std::array<Vec3, 4>& ring, const FaceOpticsLine& optics,
                                   DiffusePassage passage, DirectionCheck check) {
  auto polygon = std::make_unique<POLIAREA>(1, check);
  PLINEA outline(ring.size());
  for (std::size_t i = 0; i < ring.size(); ++i) outline[i] = ring[i];
  polygon->SetRing(0, std::move(outline));
  // Prepare reads ring 0, so the ring has to be set before it.
  polygon->Prepare();
  polygon->AttachOptics(optics, passage);
  return polygon;
}

}  // namespace qor::shading
