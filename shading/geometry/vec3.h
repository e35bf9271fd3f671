#pragma once
// A point or direction of the ray tracer: three single-precision components. Sums and products stay
// in single precision; dot products are taken in double precision, where the tracer's 1e-10
// tolerances apply.

#include <cmath>

namespace qor::shading {

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
  // Each component rounded to single precision.
  static constexpr Vec3 FromDoubles(double ax, double ay, double az) {
    return {static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(az)};
  }

  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;

  double Dot(const Vec3& o) const {
    return static_cast<double>(x) * o.x + static_cast<double>(y) * o.y + static_cast<double>(z) * o.z;
  }
  constexpr Vec3 Cross(const Vec3& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  double Length() const { return std::sqrt(Dot(*this)); }

  // Divides by the length; a vector shorter than 1e-10 is returned unchanged.
  Vec3 Normalised() const {
    const double length = Length();
    if (length < 1e-10) return *this;
    return FromDoubles(x / length, y / length, z / length);
  }
};

}  // namespace qor::shading
