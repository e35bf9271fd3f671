#include "geometry/cylinder_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/recinto.h"

namespace qor::shading {
namespace {

// Radius 1 about the z axis, 2 long, between the given polar angles.
std::unique_ptr<CylinderSurface> Strip(float start, float end, CylinderFace face) {
  auto strip = std::make_unique<CylinderSurface>(std::array<double, 3>{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 1, 2, start, end, face);
  strip->Prepare();
  return strip;
}

bool Hits(CylinderSurface& strip, const Vec3& origin, const Vec3& direction, Vec3& point, double& t) {
  return strip.Intersect(Ray{RayState::Direct, origin, direction}, kMinimumHitDistance, 1e10, point, t);
}

// A ray from outside aimed at the axis, crossing the circle at polar angle degrees.
bool HitsAtAngle(CylinderSurface& strip, double degrees) {
  const double a = degrees * M_PI / 180;
  Vec3 point;
  double t = 0;
  return Hits(strip, Vec3::FromDoubles(3 * std::cos(a), 3 * std::sin(a), 1),
              Vec3::FromDoubles(-std::cos(a), -std::sin(a), 0), point, t);
}

TEST(CylinderSurfaceTest, ConvexFaceIsMetEnteringConcaveFaceLeaving) {
  auto convex = Strip(0, 0, CylinderFace::Convex);
  auto concave = Strip(0, 0, CylinderFace::Concave);
  Vec3 point;
  double t = 0;
  ASSERT_TRUE(Hits(*convex, {0, 5, 1}, {0, -1, 0}, point, t));
  EXPECT_NEAR(t, 4, 1e-6);
  EXPECT_NEAR(point.y, 1, 1e-6);
  EXPECT_NEAR(convex->Normal().y, 1, 1e-6);  // towards the arriving ray
  ASSERT_TRUE(Hits(*concave, {0, 5, 1}, {0, -1, 0}, point, t));
  EXPECT_NEAR(t, 6, 1e-6);
  EXPECT_NEAR(point.y, -1, 1e-6);
  EXPECT_NEAR(concave->Normal().y, 1, 1e-6);
  const Vec3 n = concave->LocalToGlobal({0, 0, 1});
  EXPECT_NEAR(n.y, 1, 1e-6);
}

TEST(CylinderSurfaceTest, TangentRayMeetsBothFacesAtOnePoint) {
  auto convex = Strip(0, 0, CylinderFace::Convex);
  auto concave = Strip(0, 0, CylinderFace::Concave);
  Vec3 point;
  double tNear = 0, tFar = 0;
  ASSERT_TRUE(Hits(*convex, {1, 5, 1}, {0, -1, 0}, point, tNear));
  ASSERT_TRUE(Hits(*concave, {1, 5, 1}, {0, -1, 0}, point, tFar));
  EXPECT_DOUBLE_EQ(tNear, tFar);
}

TEST(CylinderSurfaceTest, RaysLeavingAFaceOrAlongTheAxisMissIt) {
  auto convex = Strip(0, 0, CylinderFace::Convex);
  auto concave = Strip(0, 0, CylinderFace::Concave);
  Vec3 point;
  double t = 0;
  EXPECT_FALSE(Hits(*convex, {0, 1, 1}, {0, 1, 0}, point, t));        // leaving the convex face
  EXPECT_FALSE(Hits(*concave, {0, 1, 1}, {0, 1, 0}, point, t));       // leaving through the concave face
  EXPECT_FALSE(Hits(*convex, {0, 0.5f, 1}, {0, 1, 0}, point, t));     // from inside
  EXPECT_FALSE(Hits(*convex, {0, 0.5f, -1}, {0, 0, 1}, point, t));    // along the axis
  EXPECT_FALSE(Hits(*convex, {0, 5, 2.5f}, {0, -1, 0}, point, t));    // beyond the length
}

TEST(CylinderSurfaceTest, AngleRangeMayPassThroughZero) {
  auto strip = Strip(350, 10, CylinderFace::Convex);
  EXPECT_TRUE(HitsAtAngle(*strip, 355));
  EXPECT_TRUE(HitsAtAngle(*strip, 5));
  EXPECT_FALSE(HitsAtAngle(*strip, 180));
  auto upper = Strip(0, 180, CylinderFace::Convex);
  EXPECT_TRUE(HitsAtAngle(*upper, 90));
  EXPECT_FALSE(HitsAtAngle(*upper, 270));
  auto wide = Strip(90, 45, CylinderFace::Convex);   // all but the eighth of a turn from 45 to 90
  for (const double inside : {0.0, 44.0, 91.0, 180.0, 270.0, 359.0}) EXPECT_TRUE(HitsAtAngle(*wide, inside)) << inside;
  EXPECT_FALSE(HitsAtAngle(*wide, 60));
}

TEST(CylinderSurfaceTest, AreaIsArcTimesLength) {
  EXPECT_NEAR(Strip(0, 90, CylinderFace::Convex)->Area(), M_PI / 2 * 2, 1e-9);
  EXPECT_NEAR(Strip(350, 10, CylinderFace::Convex)->Area(), M_PI / 9 * 2, 1e-6);
  EXPECT_NEAR(Strip(40, 40, CylinderFace::Convex)->Area(), 2 * M_PI * 2, 1e-9);
}

TEST(CylinderSurfaceTest, GridPointsLieOnTheArc) {
  auto strip = Strip(0, 90, CylinderFace::Convex);
  const GridShape grid = strip->GridSize(100);
  ASSERT_GT(grid.rows, 0);
  ASSERT_GT(grid.columns, 0);
  const Vec3 p = *strip->GridPoint(0, grid.rows, 0, grid.columns);
  EXPECT_NEAR(p.x * p.x + p.y * p.y, 1, 1e-6);
  EXPECT_GT(p.z, 0);
  EXPECT_LT(p.z, 2);
}

// The farthest point along a direction against the points of the strip, sampled finely (the strip
// turns its edge angles into radians with a constant of its own, some 1e-12 off).
TEST(CylinderSurfaceTest, FarthestAlongADirectionBoundsTheStrip) {
  const struct {
    float start, end;
    double direction[3];
  } cases[] = {{0, 90, {1, 0, 0}},    {0, 90, {-1, 0, 0}},  {0, 90, {0.6, 0.8, 0}}, {0, 90, {-0.6, -0.8, 0}},
               {350, 10, {-1, 0, 0}}, {90, 45, {0.7, 0.7, 0}}, {90, 45, {1, 0, 0}},   {20, 160, {0, 0.6, 0.8}}};
  for (const auto& c : cases) {
    auto strip = Strip(c.start, c.end, CylinderFace::Convex);
    const double span = c.end > c.start ? c.end - c.start : c.end + 360 - c.start;
    double sampled = -HUGE_VAL;
    for (int i = 0; i <= 3600; ++i) {
      const double a = (c.start + span * i / 3600) * M_PI / 180;
      for (const double z : {0.0, 2.0})
        sampled = std::max(sampled, c.direction[0] * std::cos(a) + c.direction[1] * std::sin(a) + c.direction[2] * z);
    }
    const double farthest = strip->FarthestAlong(c.direction);
    EXPECT_GE(farthest, sampled - 1e-11) << c.start << " " << c.end;
    EXPECT_NEAR(farthest, sampled, 1e-5) << c.start << " " << c.end;
  }
}

TEST(CylinderSurfaceTest, AnglesWrapByWholeTurns) {
  EXPECT_FLOAT_EQ(WrapDegrees(-30), 330);
  EXPECT_FLOAT_EQ(WrapDegrees(370), 10);
  EXPECT_FLOAT_EQ(WrapDegrees(360), 360);
  // Whole turns at once: 1e10 - 360 is 1e10 in single precision, so stepping would never end.
  EXPECT_FLOAT_EQ(WrapDegrees(1e10f), std::fmod(1e10f, 360.0f));
  EXPECT_FLOAT_EQ(WrapDegrees(-7200.5f), 359.5f);
  for (const float angle : {3e38f, -3e38f, 1e10f, -1e10f}) {
    EXPECT_GE(WrapDegrees(angle), 0) << angle;
    EXPECT_LE(WrapDegrees(angle), 360) << angle;
  }
}

}  // namespace
}  // namespace qor::shading
