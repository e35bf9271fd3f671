#include "int_lou/plane_geometry.h"

#include <algorithm>
#include <cmath>

namespace qor::int_lou {

double Length(Vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }  // cell lengths are of order 1

double CrossedStringsViewFactor(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
  const double width = Length(a1 - a0);
  if (!(width > 0.0)) return 0.0;
  // In boundary order a0, a1, b0, b1 the diagonals a0-b0 and a1-b1 cross; a1-b0 and b1-a0 do not.
  const double crossed = Length(b0 - a0) + Length(b1 - a1);
  const double uncrossed = Length(b0 - a1) + Length(a0 - b1);
  return std::max(0.0, (crossed - uncrossed) / (2.0 * width));
}

double PointViewFactor(Vec2 point, Vec2 along, Vec2 b0, Vec2 b1) {
  const auto sine = [&](Vec2 end) {
    const double distance = Length(end - point);
    return distance > 0.0 ? Dot(end - point, along) / distance : 0.0;
  };
  return 0.5 * std::fabs(sine(b1) - sine(b0));
}

std::optional<double> ProjectAlong(Vec2 p, Vec2 direction, Vec2 q0, Vec2 q1) {
  const Vec2 edge = q1 - q0;
  const double denominator = Cross(edge, direction);
  if (std::fabs(denominator) <= 1e-300) return std::nullopt;
  // p + lambda direction = q0 + t edge  =>  t = cross(p - q0, direction) / cross(edge, direction)
  return Cross(p - q0, direction) / denominator;
}

}  // namespace qor::int_lou
