#pragma once
// One face of a circular-arc strip: the part of a cylinder between two polar angles and over a
// length along its axis. The convex face is hit from outside the cylinder, the concave face from
// inside. Serves the curved slats of the venetian-blind model.
//
// The strip's centre, radius and angles are kept in double precision: a slat of small rise is an
// arc of a large circle whose centre lies far from the slat, where single precision would move the
// arc's edges off the points through which the rest of the cell passes.

#include <array>

#include "geometry/surface.h"

namespace qor::shading {

enum class CylinderFace { Concave = 0, Convex = 1 };

class CylinderSurface final : public Surface {
public:
  // Angles in degrees, measured from ref about the axis; the strip runs from the start angle to the
  // end angle in the positive sense (through 0 when the end is not greater than the start).
  CylinderSurface(const std::array<double, 3>& centre, const Vec3& axis, const Vec3& ref, double radius,
                  double length, double startAngle, double endAngle, CylinderFace face);

  std::unique_ptr<Surface> Clone() const override { return std::make_unique<CylinderSurface>(*this); }
  bool Intersect(const Ray& ray, double nearest, double farthest, Vec3& point, double& t) override;
  void Prepare() override;
  Vec3 LocalToGlobal(const Vec3& a) const override;
  Vec3 Normal() const override;
  GridShape GridSize(double density) const override;
  std::optional<Vec3> GridPoint(int row, int rows, int column, int columns) override;
  double Area() const override;
  double ExtentAlong(const double direction[3]) const override;
  double FarthestAlong(const double direction[3]) const override;

  // The point of the strip's start edge (or end edge) at the given distance along the axis, where a
  // face through that edge must pass to close the seam with the strip.
  Vec3 EdgePoint(bool endEdge, double along) const;

private:
  // Whether the direction (x, y) from the axis, along ref and yAxis, of the given length lies within
  // the strip's angles, or beyond its edges by at most the given sine.
  bool WithinArc(double x, double y, double length, double beyond) const;
  // The largest value of direction . p over the points of the strip and over those up to the given
  // sine beyond its edges and the given distance beyond its ends.
  double Reach(const double direction[3], double beyondEdges, double beyondEnds) const;
  // The point with these coordinates along ref, yAxis and axis from the centre, in double precision.
  Vec3 PointAt(double x, double y, double z) const;
  double SpanDegrees() const;

  std::array<double, 3> centre_;
  Vec3 ref_;
  Vec3 yAxis_;
  Vec3 axis_;
  double radius_;
  double length_;
  double startAngle_;
  double endAngle_;
  // The directions of the strip's edges from the axis, along ref and yAxis (set by Prepare).
  double startEdge_[2] = {1, 0};
  double endEdge_[2] = {1, 0};
  bool halfTurnAtMost_ = true;  // whether the strip spans at most half a turn
  double edgeTolerance_ = 0;    // the sine of the angle by which the strip is met beyond its edges
  double lastRadial_[2] = {1, 0};  // unit direction from the axis to the last hit point, read by Normal
  CylinderFace face_;
};

// Brought into [0, 360] by whole turns (360 itself stays; a non-finite angle stays non-finite).
double WrapDegrees(double angle);

}  // namespace qor::shading
