#pragma once
// Points and directions in the profile plane of a slat or pleat cell, Hottel's crossed strings and the
// projection of a point along a beam onto an aperture.

#include <optional>

namespace qor::int_lou {

struct Vec2 {
  double x = 0.0;
  double y = 0.0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(double f, Vec2 a) { return {f * a.x, f * a.y}; }
inline double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
double Length(Vec2 a);

// The normal of an edge of a counter-clockwise polygon that points into the polygon (not normalised).
inline Vec2 InwardNormal(Vec2 start, Vec2 end) { return {start.y - end.y, end.x - start.x}; }

// View factor from edge a0->a1 to edge b0->b1 of one convex polygon whose edges run counter-clockwise,
// by crossed strings: (sum of the crossed strings - sum of the uncrossed ones) / (2 |a0 a1|).
// Degenerate (collinear) polygons give the limit of the formula, which is still exact.
double CrossedStringsViewFactor(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1);

// View factor from a strip at `point` of a face running along the unit vector `along` to the edge
// b0 -> b1 of one convex polygon: half the difference of the sines of the angles, from the face's
// normal, under which the strip sees the two ends.
double PointViewFactor(Vec2 point, Vec2 along, Vec2 b0, Vec2 b1);

// Where the line through p along direction meets the line q0 -> q1, as a fraction of q0 -> q1
// (0 at q0, 1 at q1); empty when the two are parallel.
std::optional<double> ProjectAlong(Vec2 p, Vec2 direction, Vec2 q0, Vec2 q1);

}  // namespace qor::int_lou
