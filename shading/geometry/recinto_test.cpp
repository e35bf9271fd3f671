#include "geometry/recinto.h"

#include <gtest/gtest.h>

#include <random>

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

// A V of two faces meeting on the line x = 0, y = 0.5 (a fold), both facing -x, and a square
// facing +x beside them: a ray from the fold meets the face it passes from the front, of the two
// the one it meets more squarely; a ray from beside the fold, one leaving the faces or one from another
// face's plane meets none of them at its origin.
TEST(RecintoTest, ARayStartingOnAFaceMeetsItAtItsOrigin) {
  RECINTO cell(3);
  cell.Set(0, testing::Quad({0, 0.5f, 0}, {0, 0.5f, 1}, {1, 1.5f, 1}, {1, 1.5f, 0}));  // facing back and up
  cell.Set(1, testing::Quad({0, 0.5f, 0}, {1, -0.5f, 0}, {1, -0.5f, 1}, {0, 0.5f, 1}));  // facing back and down
  cell.Set(2, SquareFacingPlusX(-1));
  const struct {
    Vec3 origin, direction;
    int index;  // -1: none
  } cases[] = {
      {{0, 0.5f, 0.5f}, {1, 0, 0}, 0},       // along the middle of the V: a tie, the lower index
      {{0, 0.5f, 0.5f}, {0.8f, -0.6f, 0}, 0},  // downwards: arriving from above, on the upper face
      {{0, 0.5f, 0.5f}, {0.8f, 0.6f, 0}, 1},
      {{0, 0.5f, 0.5f}, {-1, 0, 0}, -1},     // leaving both faces
      {{0, 0.4f, 0.5f}, {1, 0, 0}, -1},      // beside the fold, on neither face
      {{-1, 0.5f, 0.5f}, {1, 0, 0}, -1},     // on the square, which it leaves
  };
  for (const auto& c : cases) {
    Hit hit;
    const bool found = cell.FindFaceAtOrigin(Ray{RayState::Direct, c.origin, c.direction}, hit, 0);
    EXPECT_EQ(found ? hit.index : -1, c.index) << c.origin.y << " " << c.direction.x << " " << c.direction.y;
    if (found) {
      EXPECT_EQ(hit.point, c.origin);
    }
  }
  Hit hit;
  EXPECT_FALSE(cell.FindFaceAtOrigin(Ray{RayState::Direct, {0, 0.5f, 0.5f}, {1, 0, 0}}, hit, 0b11));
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
