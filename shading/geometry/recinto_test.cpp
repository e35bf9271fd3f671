#include "geometry/recinto.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>

#include "geometry/cylinder_surface.h"
#include "geometry/test_shapes.h"

namespace qor::shading {
namespace {

using testing::SquareFacingPlusX;

const Ray kAlongMinusX{RayState::Direct, {2, 0.5f, 0.5f}, {-1, 0, 0}};

TEST(RecintoTest, NearestHitWinsAndTiesGoToTheLowerIndex) {
  RECINTO cell(3);
  cell.Set(0, SquareFacingPlusX(0));
  cell.Set(1, SquareFacingPlusX(1));
  cell.Set(2, SquareFacingPlusX(1));
  Hit hit;
  ASSERT_TRUE(cell.FindNearestHit(kAlongMinusX, hit));
  EXPECT_EQ(hit.index, 1);
  EXPECT_EQ(hit.point, Vec3(1, 0.5f, 0.5f));
}

TEST(RecintoTest, HitsCloserThanTheThresholdAreIgnored) {
  RECINTO cell(2);
  cell.Set(0, SquareFacingPlusX(2 - 5e-7f));
  cell.Set(1, SquareFacingPlusX(0));
  Hit hit;
  ASSERT_TRUE(cell.FindNearestHit(kAlongMinusX, hit));
  EXPECT_EQ(hit.index, 1);
  const Ray away{RayState::Direct, {2, 0.5f, 0.5f}, {1, 0, 0}};
  EXPECT_FALSE(cell.FindNearestHit(away, hit));
}

// The fold of a pleat on the line x = 0, y = 0 and the back aperture through it: the facets run to
// (1, 1) and (1, -1), each with an outer side (0 upper, 3 lower, facing back) and an inner side (1
// upper, 2 lower, facing into the V, which opens to +x); 4 is the aperture facing -x (where back
// light enters), 5 the same facing +x (where light leaves to the back). A ray leaving a face meets
// the face that joins it there when it runs into it from the side it leaves into, however near:
// also at the fold itself, where it starts on that face's plane. It meets no side of the sheet it
// leaves, and no face it cannot reach from there.
TEST(RecintoTest, ARayLeavingAFaceMeetsTheFaceThatJoinsItThere) {
  const Vec3 fold{0, 0, 0}, upper{1, 1, 0}, lower{1, -1, 0}, top{0, 1, 0}, bottom{0, -1, 0}, along{0, 0, 1};
  RECINTO cell(6);
  cell.Set(0, testing::Quad(fold, fold + along, upper + along, upper));
  cell.Set(1, testing::Quad(fold, upper, upper + along, fold + along));
  cell.Set(2, testing::Quad(fold, fold + along, lower + along, lower));
  cell.Set(3, testing::Quad(fold, lower, lower + along, fold + along));
  cell.Set(4, testing::Quad(top, bottom, bottom + along, top + along));
  cell.Set(5, testing::Quad(top, top + along, bottom + along, bottom));
  const Vec3 onFold{0, 0, 0.5f}, besideFold{1e-7f, 1e-7f, 0.5f};  // on the upper facet, 0.14 um from the fold
  const struct {
    const char* what;
    Vec3 origin, direction;
    Departure from;
    int index;  // -1: none
  } cases[] = {
      {"launched on the fold: both outer sides at once, the lower index", onFold, {1, 0, 0}, {4, false}, 0},
      {"launched beside the fold", {0, -0.1f, 0.5f}, {1, 0, 0}, {4, false}, 3},
      {"reflected at the fold across the lower facet", onFold, {0.6f, -0.8f, 0}, {1, true}, 2},
      {"reflected beside the fold across the lower facet", besideFold, {0, -1, 0}, {1, true}, 2},
      {"reflected at the fold into the V", onFold, {0.8f, -0.6f, 0}, {1, true}, -1},
      {"passed through the upper facet at the fold, out to the back", onFold, {-0.8f, -0.6f, 0}, {1, false}, 5},
      {"reflected off the outer side at the fold", onFold, {-0.8f, -0.6f, 0}, {0, true}, 5},
  };
  for (const auto& c : cases) {
    Hit hit;
    const bool found = cell.FindNextHit(Ray{RayState::Direct, c.origin, c.direction}, c.from, hit);
    EXPECT_EQ(found ? hit.index : -1, c.index) << c.what;
  }
  // A ray from no face meets none nearer than the least hit distance.
  Hit hit;
  EXPECT_FALSE(cell.FindNearestHit(Ray{RayState::Direct, besideFold, {0, -1, 0}}, hit));
}

// A strip (the convex face of a curved slat) whose edge lies on the plane of an aperture, x = 0,
// and which leaves that plane at 3 degrees, as the front edge of a steep curved slat does: a ray
// launched from the aperture 2.5 micrometres beside the edge runs into the strip 0.13 micrometres
// on, and meets it there, however near; a ray from no face does not.
TEST(RecintoTest, ARayLeavingAParallelogramMeetsAStripHoweverNear) {
  constexpr double kOffPlane = 3, kRadius = 0.02;
  const double off = kOffPlane * M_PI / 180;
  RECINTO cell(2);
  cell.Set(0, SquareFacingPlusX(0));
  auto strip = std::make_unique<CylinderSurface>(std::array<double, 3>{-kRadius * std::cos(off), -kRadius * std::sin(off), 0},
                                                 Vec3{0, 0, 1}, Vec3{1, 0, 0}, kRadius, 1, kOffPlane, kOffPlane + 30,
                                                 CylinderFace::Convex);
  strip->Prepare();
  cell.Set(1, std::move(strip));
  const Ray launched{RayState::Direct, {0, 2.5e-6f, 0.5f}, {-1, 0, 0}};
  Hit hit;
  ASSERT_TRUE(cell.FindNextHit(launched, Departure{0, false}, hit));
  EXPECT_EQ(hit.index, 1);
  EXPECT_NEAR(hit.point.x, -2.5e-6 * std::tan(off), 1e-8);
  EXPECT_FALSE(cell.FindNearestHit(launched, hit));
}

// The inside faces of the box [0, 1] x [0, 2] x [0, 3], a tilted plate through it (both sides) and
// an outside face: eight parallelograms, so the cell tests them all in one loop.
RECINTO Box() {
  RECINTO cell(8);
  const Vec3 o{0, 0, 0}, x{1, 0, 0}, y{0, 2, 0}, z{0, 0, 3};
  cell.Set(0, testing::Quad(o, y, y + z, z));              // x = 0, facing +x
  cell.Set(1, testing::Quad(x, x + z, x + z + y, x + y));  // x = 1, facing -x
  cell.Set(2, testing::Quad(o, z, z + x, x));              // y = 0, facing +y
  cell.Set(3, testing::Quad(y, y + x, y + x + z, y + z));  // y = 2, facing -y
  cell.Set(4, testing::Quad(o, x, x + y, y));              // z = 0, facing +z
  cell.Set(5, testing::Quad(z, z + y, z + y + x, z + x));  // z = 3, facing -z
  const Vec3 p0{0.2f, 0.5f, 0.5f}, e1{0.5f, 0.4f, 0}, e2{0, 0.3f, 1.5f};
  cell.Set(6, testing::Quad(p0, p0 + e1, p0 + e1 + e2, p0 + e2));
  cell.Set(7, testing::Quad(p0, p0 + e2, p0 + e1 + e2, p0 + e1));
  return cell;
}

// The nearest hit by the polygon rule of the rings (angle sums), face by face.
int NearestByRings(RECINTO& cell, const Ray& ray) {
  double best = 1e10;
  int index = -1;
  for (int i = 0; i < static_cast<int>(cell.Count()); ++i) {
    const auto& polygon = dynamic_cast<const POLIAREA&>(cell[i]);
    const Vec3 n = polygon.Normal();
    const double b = (ray.origin - polygon.Origin()).Dot(n), e = n.Dot(ray.direction);
    if (b < 1e-10 || e > -1e-10) continue;
    const double t = -b / e;
    const Vec3 p = Vec3::FromDoubles(ray.origin.x + t * ray.direction.x, ray.origin.y + t * ray.direction.y,
                                     ray.origin.z + t * ray.direction.z);
    if (polygon.Ring(0).Contains(p, n) != PLINEA::Outside && t >= 1e-6 && t < best) {
      best = t;
      index = i;
    }
  }
  return index;
}

TEST(RecintoTest, CellOfParallelogramsFindsWhatTheRingRuleFinds) {
  RECINTO cell = Box();
  std::mt19937 generator(5);
  std::uniform_real_distribution<float> unit(0, 1), signed_(-1, 1);
  int plateHits = 0;
  for (int i = 0; i < 20000; ++i) {
    const Ray ray{RayState::Direct, {unit(generator), 2 * unit(generator), 3 * unit(generator)},
                  Vec3{signed_(generator), signed_(generator), signed_(generator)}.Normalised()};
    Hit hit;
    ASSERT_TRUE(cell.FindNearestHit(ray, hit));  // the box is closed
    const int expected = NearestByRings(cell, ray);
    if (hit.index != expected) {
      // Only a hit on the outline of a face may go either way.
      const auto& polygon = dynamic_cast<const POLIAREA&>(cell[hit.index]);
      const Vec3 p = hit.point;
      ASSERT_NE(polygon.Ring(0).Contains(p, polygon.Normal()), PLINEA::Inside) << i;
    }
    plateHits += hit.index >= 6;
  }
  EXPECT_GT(plateHits, 1000);
}

TEST(RecintoTest, ReachInFrontOfAFaceIsTheFarthestHittablePointBeyondItsPlane) {
  RECINTO cell = Box();
  const float extent[6] = {1, 1, 2, 2, 3, 3};  // the box's size along each face's normal
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(cell.ReachInFrontOf(i), extent[i], 1e-5) << i;  // the inside of the box
  RECINTO outside(3);
  outside.Set(0, SquareFacingPlusX(0));
  outside.Set(1, SquareFacingPlusX(-1));
  // A face at right angles to the plane of face 0, ending on it: met up to its edge tolerance beyond.
  outside.Set(2, testing::Quad({-2, 0, 0}, {0, 0, 0}, {0, 0, 1}, {-2, 0, 1}));
  EXPECT_NEAR(outside.ReachInFrontOf(0), 2 * kEdgeTolerance, 1e-12);
  EXPECT_NEAR(outside.ReachInFrontOf(1), 1 + 2 * kEdgeTolerance, 1e-12);
}

}  // namespace
}  // namespace qor::shading
