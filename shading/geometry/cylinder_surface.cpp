#include "geometry/cylinder_surface.h"

#include <algorithm>
#include <cmath>

namespace qor::shading {
namespace {

constexpr double kRadiansPerDegree = 0.0174532925199;
constexpr double kDegreesPerRadian = 57.2957795131;

}  // namespace

float PolarAngleDegrees(double x, double y) {
  const double lengthSquared = x * x + y * y;
  if (lengthSquared != 1) {
    const double length = std::sqrt(lengthSquared);
    x /= length;
    y /= length;
  }
  x = std::clamp(x, -1.0, 1.0);
  y = std::clamp(y, -1.0, 1.0);
  const double angle = std::acos(x) * 57.29577950560105;
  return static_cast<float>(y < 0 ? 360 - angle : angle);
}

float WrapDegrees(float angle) {
  while (angle < 0) angle += 360;
  while (angle > 360) angle -= 360;
  return angle;
}

CylinderSurface::CylinderSurface(const Vec3& centre, const Vec3& axis, const Vec3& ref, float radius, float length,
                                 float startAngle, float endAngle, CylinderFace face)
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
}

bool CylinderSurface::InAngleRange(float angle) const {
  if (endAngle_ > startAngle_) return startAngle_ <= angle && angle <= endAngle_;
  return angle <= endAngle_ || angle >= startAngle_;
}

bool CylinderSurface::Intersect(const Ray& ray, Vec3& point, double& t) {
  const Vec3 relative = ray.origin - centre_;
  const double ox = relative.Dot(ref_), oy = relative.Dot(yAxis_), oz = relative.Dot(axis_);
  const double dx = ray.direction.Dot(ref_), dy = ray.direction.Dot(yAxis_), dz = ray.direction.Dot(axis_);
  if (std::fabs(dx) < 1e-10 && std::fabs(dy) < 1e-10) return false;  // along the axis
  const double a = dx * dx + dy * dy;
  const double w = ox * dy - dx * oy;
  const double r = radius_;
  const double b = a * r * r - w * w;
  if (b < 0) return false;
  const double s = ox * dx + oy * dy;
  // The convex face is met where the ray enters the cylinder, the concave face where it leaves.
  const double root = face_ == CylinderFace::Convex ? (-std::sqrt(b) - s) / a : (std::sqrt(b) - s) / a;
  const double cx = ox + root * dx, cy = oy + root * dy, cz = oz + root * dz;
  const float angle = WrapDegrees(PolarAngleDegrees(cx / r, cy / r));
  if (root < 1e-5 || !InAngleRange(angle) || cz < 0 || cz > length_) {
    t = 1e10;
    return false;
  }
  point = centre_ + ref_ * static_cast<float>(cx) + yAxis_ * static_cast<float>(cy) + axis_ * static_cast<float>(cz);
  t = root;
  lastAngle_ = angle;
  return true;
}

Vec3 CylinderSurface::Normal() const {
  const double theta = lastAngle_ * kRadiansPerDegree;
  const Vec3 outward = ref_ * static_cast<float>(std::cos(theta)) + yAxis_ * static_cast<float>(std::sin(theta));
  return face_ == CylinderFace::Convex ? outward : -outward;
}

Vec3 CylinderSurface::LocalToGlobal(const Vec3& a) const {
  const Vec3 n = Normal();
  return axis_ * a.x + n.Cross(axis_) * a.y + n * a.z;
}

double CylinderSurface::SpanDegrees() const {
  return endAngle_ > startAngle_ ? endAngle_ - startAngle_ : WrapDegrees(endAngle_ + 360 - startAngle_);
}

double CylinderSurface::Area() const {
  return SpanDegrees() * kRadiansPerDegree * (static_cast<double>(length_) * radius_);
}

GridShape CylinderSurface::GridSize(double density) const {
  const double area = Area();
  return GridFor(length_, area / length_, density);
}

std::optional<Vec3> CylinderSurface::GridPoint(int row, int rows, int column, int columns) {
  const double z = length_ * (2.0 * column + 1) / (2.0 * columns);
  const double angle = SpanDegrees() * kRadiansPerDegree * (row + 0.5) / rows + startAngle_ * kRadiansPerDegree;
  lastAngle_ = static_cast<float>(angle * kDegreesPerRadian);
  return centre_ + ref_ * static_cast<float>(radius_ * std::cos(angle)) +
         yAxis_ * static_cast<float>(radius_ * std::sin(angle)) + axis_ * static_cast<float>(z);
}

}  // namespace qor::shading
