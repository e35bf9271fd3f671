#include "geometry/cylinder_surface.h"

#include <algorithm>
#include <cmath>

#include "geometry/parallelogram_face.h"
#include "geometry/recinto.h"

namespace qor::shading {
namespace {

constexpr double kRadiansPerDegree = 0.0174532925199;
// How far the strip reaches past its ends: a ray that passes from one end of the cell to the other
// close to the strip meets it on one side of the seam or the other.
constexpr double kBeyondEnds = kMinimumHitDistance;

}  // namespace

double WrapDegrees(double angle) {
  if (angle >= 0 && angle <= 360) return angle;
  // By whole turns at once: for a large angle, adding or subtracting 360 may not change it at all.
  const double wrapped = std::fmod(angle, 360.0);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

CylinderSurface::CylinderSurface(const std::array<double, 3>& centre, const Vec3& axis, const Vec3& ref,
                                 double radius, double length, double startAngle, double endAngle, CylinderFace face)
    : centre_(centre),
      ref_(ref),
      axis_(axis),
      radius_(radius),
      length_(length),
      startAngle_(startAngle),
      endAngle_(endAngle),
      face_(face) {}

void CylinderSurface::Prepare() {
  axis_ = axis_.Normalised();
  ref_ = ref_.Normalised();
  yAxis_ = axis_.Cross(ref_);
  startAngle_ = WrapDegrees(startAngle_);
  endAngle_ = WrapDegrees(endAngle_);
  const double start = startAngle_ * kRadiansPerDegree, end = endAngle_ * kRadiansPerDegree;
  startEdge_[0] = std::cos(start), startEdge_[1] = std::sin(start);
  endEdge_[0] = std::cos(end), endEdge_[1] = std::sin(end);
  halfTurnAtMost_ = SpanDegrees() <= 180;
  // As a parallelogram is met up to kEdgeTolerance of its edges beyond them, so that the seams
  // between the strip, the apertures through its edges and the other faces stay closed against
  // the rounding of their single-precision points.
  edgeTolerance_ = kEdgeTolerance * SpanDegrees() * kRadiansPerDegree;
}

bool CylinderSurface::WithinArc(double x, double y, double length, double beyond) const {
  if (endAngle_ == startAngle_) return true;  // the whole circle
  // By the sides of the edge directions on which the direction lies, without its angle: at most a
  // half turn from the start edge counterclockwise and from the end edge clockwise; a strip of more
  // than a half turn leaves out only what lies strictly beyond both.
  const double least = -beyond * length;
  const bool afterStart = startEdge_[0] * y - startEdge_[1] * x >= least;
  const bool beforeEnd = x * endEdge_[1] - y * endEdge_[0] >= least;
  return halfTurnAtMost_ ? afterStart && beforeEnd : afterStart || beforeEnd;
}

bool CylinderSurface::Intersect(const Ray& ray, double nearest, double farthest, Vec3& point, double& t) {
  // In double precision: a slat of small rise has a large radius, and its points lie far from the
  // centre compared with their spacing.
  const double relative[3] = {ray.origin.x - centre_[0], ray.origin.y - centre_[1], ray.origin.z - centre_[2]};
  const auto along = [&relative](const Vec3& v) { return relative[0] * v.x + relative[1] * v.y + relative[2] * v.z; };
  const double ox = along(ref_), oy = along(yAxis_), oz = along(axis_);
  const double dx = ray.direction.Dot(ref_), dy = ray.direction.Dot(yAxis_), dz = ray.direction.Dot(axis_);
  if (std::fabs(dx) < 1e-10 && std::fabs(dy) < 1e-10) return false;  // along the axis
  const double a = dx * dx + dy * dy;
  const double w = ox * dy - dx * oy;
  const double r = radius_;
  const double b = a * r * r - w * w;
  if (b < 0) return false;
  const double s = ox * dx + oy * dy;
  // The convex face is met where the ray enters the cylinder, the concave face where it leaves: a ray
  // from inside meets no convex face, nor a ray from outside that runs away from the axis any face.
  const bool inside = ox * ox + oy * oy < r * r;
  if (face_ == CylinderFace::Convex ? inside || s >= 0 : !inside && s >= 0) return false;
  const double root = face_ == CylinderFace::Convex ? (-std::sqrt(b) - s) / a : (std::sqrt(b) - s) / a;
  const double cx = ox + root * dx, cy = oy + root * dy, cz = oz + root * dz;
  if (root < nearest || root > farthest || cz < -kBeyondEnds || cz > length_ + kBeyondEnds ||
      !WithinArc(cx, cy, r, edgeTolerance_)) {
    t = 1e10;
    return false;
  }
  point = PointAt(cx, cy, cz);
  t = root;
  lastRadial_[0] = cx / r, lastRadial_[1] = cy / r;
  return true;
}

Vec3 CylinderSurface::Normal() const {
  const Vec3 outward =
      ref_ * static_cast<float>(lastRadial_[0]) + yAxis_ * static_cast<float>(lastRadial_[1]);
  return face_ == CylinderFace::Convex ? outward : -outward;
}

Vec3 CylinderSurface::LocalToGlobal(const Vec3& a) const {
  const Vec3 n = Normal();
  return axis_ * a.x + n.Cross(axis_) * a.y + n * a.z;
}

double CylinderSurface::SpanDegrees() const {
  return endAngle_ > startAngle_ ? endAngle_ - startAngle_ : WrapDegrees(endAngle_ + 360 - startAngle_);
}

double CylinderSurface::Area() const { return SpanDegrees() * kRadiansPerDegree * length_ * radius_; }

double CylinderSurface::Reach(const double direction[3], double beyondEdges, double beyondEnds) const {
  const auto along = [direction](const Vec3& v) { return direction[0] * v.x + direction[1] * v.y + direction[2] * v.z; };
  const double a = along(ref_), b = along(yAxis_), c = along(axis_);
  // The largest a cos(angle) + b sin(angle) over the strip: at the angle of (a, b) when the strip
  // holds it, else at one of its edges; and a little more for the part beyond its edges.
  const double amplitude = std::hypot(a, b);
  const double arc = (WithinArc(a, b, amplitude, beyondEdges)
                          ? amplitude
                          : std::max(a * startEdge_[0] + b * startEdge_[1], a * endEdge_[0] + b * endEdge_[1])) +
                     beyondEdges * amplitude;
  const double ends = std::max(-c * beyondEnds, c * (length_ + beyondEnds));
  const double centre = direction[0] * centre_[0] + direction[1] * centre_[1] + direction[2] * centre_[2];
  return centre + radius_ * arc + ends;
}

double CylinderSurface::ExtentAlong(const double direction[3]) const { return Reach(direction, 0, 0); }

double CylinderSurface::FarthestAlong(const double direction[3]) const {
  // The strip is met up to kBeyondEnds beyond its ends; a margin for the rounding of the hit test.
  const double centre = direction[0] * centre_[0] + direction[1] * centre_[1] + direction[2] * centre_[2];
  return Reach(direction, edgeTolerance_, kBeyondEnds) + 1e-12 * (std::fabs(centre) + radius_ + length_);
}

Vec3 CylinderSurface::EdgePoint(bool endEdge, double along) const {
  const double* edge = endEdge ? endEdge_ : startEdge_;
  return PointAt(radius_ * edge[0], radius_ * edge[1], along);
}

GridShape CylinderSurface::GridSize(double density) const { return GridFor(length_, Area() / length_, density); }

std::optional<Vec3> CylinderSurface::GridPoint(int row, int rows, int column, int columns) {
  const double z = length_ * (2.0 * column + 1) / (2.0 * columns);
  const double angle = SpanDegrees() * kRadiansPerDegree * (row + 0.5) / rows + startAngle_ * kRadiansPerDegree;
  lastRadial_[0] = std::cos(angle), lastRadial_[1] = std::sin(angle);
  return PointAt(radius_ * lastRadial_[0], radius_ * lastRadial_[1], z);
}

Vec3 CylinderSurface::PointAt(double x, double y, double z) const {
  const auto component = [&](double c, float r, float yc, float a) { return c + x * r + y * yc + z * a; };
  return Vec3::FromDoubles(component(centre_[0], ref_.x, yAxis_.x, axis_.x),
                           component(centre_[1], ref_.y, yAxis_.y, axis_.y),
                           component(centre_[2], ref_.z, yAxis_.z, axis_.z));
}

}  // namespace qor::shading
