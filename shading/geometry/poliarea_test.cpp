/*
 * Exercises the polygon from the frame built by Prepare through containment, area and ray hits to
 * the sampling grid. Most cases use a single ring of four points and so run the parallelogram
 * test; one compares that test with the ring's angle sums, and the polygon with a hole runs on
 * angle sums alone. Expected values are small enough to work out by hand.
 */
#include "geometry/poliarea.h"

#include <gtest/gtest.h>

#include <random>

#include "geometry/recinto.h"
#include "geometry/test_shapes.h"

namespace qor::shading {
namespace {

using testing::Quad;
using testing::SquareFacingPlusX;

TEST(PoliareaTest, PrepareBuildsTheFrameFromTheRing) {
  const auto polygon = Quad({0, 0, 0}, {2, 0, 0}, {2, 0, 3}, {0, 0, 3});
  EXPECT_EQ(polygon->Origin(), Vec3(0, 0, 0));
  EXPECT_EQ(polygon->U(), Vec3(1, 0, 0));
  EXPECT_EQ(polygon->Normal(), Vec3(0, -1, 0));  // x cross z
  EXPECT_EQ(polygon->V(), Vec3(0, 0, 1));
  EXPECT_DOUBLE_EQ(polygon->Area(), 6.0);
  // The same corners listed the other way round start along z, and z cross x is +y, so the polygon
  // faces the opposite side.
  const auto reversed = Quad({0, 0, 0}, {0, 0, 3}, {2, 0, 3}, {2, 0, 0});
  EXPECT_EQ(reversed->Normal(), Vec3(0, 1, 0));
}

TEST(PoliareaTest, AreaOfAParallelogramIsTheCrossProductOfItsEdges) {
  const Vec3 e1{0.3f, 0.4f, 0.1f}, e2{-0.2f, 0.5f, 0.7f}, p0{1, 2, 3};
  const auto polygon = Quad(p0, p0 + e1, p0 + e1 + e2, p0 + e2);
  // The corners are rounded to single precision after p0 is added, so the area can only match
  // closely.
  EXPECT_NEAR(polygon->Area(), e1.Cross(e2).Length(), 1e-6);
}

TEST(PoliareaTest, EdgesAndVerticesBelongToThePolygon) {
  const auto square = SquareFacingPlusX();
  EXPECT_TRUE(square->Contains({0, 1, 1}));
  EXPECT_TRUE(square->Contains({0, 0.5f, 0}));
  EXPECT_TRUE(square->Contains({0, 0.2f, 0.7f}));
  // The misses lie 0.01 outside, far beyond the edge tolerance of 1e-6.
  EXPECT_FALSE(square->Contains({0, 1.01f, 0.5f}));
  EXPECT_FALSE(square->Contains({0, 0.5f, -0.01f}));
}

// The parallelogram test must answer as the angle-sum test of the ring does, away from a thin band
// around the outline where it deliberately includes rounding errors.
TEST(PoliareaTest, ParallelogramTestAgreesWithTheRingTest) {
  // A narrow strip about 0.036 by 0.6 with square corners; skew replaces the long edge to give
  // oblique ones.
  const Vec3 p0{0.1f, -0.2f, 0.3f}, e1{0.02f, 0.03f, 0}, e2{0, 0, 0.6f};
  const Vec3 skew{0.4f, 0.3f, 0.2f};
  for (const Vec3 second : {e2, skew}) {
    const auto polygon = Quad(p0, p0 + e1, p0 + e1 + second, p0 + second);
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> coordinate(-0.5, 1.5);
    int inside = 0;
    for (int i = 0; i < 20000; ++i) {
      const double a = coordinate(generator), b = coordinate(generator);
      if (std::abs(a) < 1e-4 || std::abs(a - 1) < 1e-4 || std::abs(b) < 1e-4 || std::abs(b - 1) < 1e-4) continue;
      const Vec3 p = Vec3::FromDoubles(p0.x + a * e1.x + b * second.x, p0.y + a * e1.y + b * second.y,
                                       p0.z + a * e1.z + b * second.z);
      // The ring is asked directly, because the polygon's own Contains would take the
      // parallelogram path and be compared with itself.
      const bool byRing = polygon->Ring(0).Contains(p, polygon->Normal()) != PLINEA::Outside;
      ASSERT_EQ(polygon->Contains(p), byRing) << a << " " << b;
      inside += byRing;
    }
    // Both coordinates run from -0.5 to 1.5, so about a quarter of the 20000 points, some 5000,
    // fall inside. The bound shows that the comparison did not pass on outside points alone.
    EXPECT_GT(inside, 4000);
  }
}

TEST(PoliareaTest, HolesAreCutOutButTheirEdgesStay) {
  POLIAREA polygon(2);
  PLINEA outline(4), hole(4);
  // The hole turns against the outline, and its area still has to be subtracted: 16 - 4 = 12.
  const float o[4][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, h[4][2] = {{1, 1}, {1, 3}, {3, 3}, {3, 1}};
  for (int i = 0; i < 4; ++i) {
    outline[i] = {o[i][0], o[i][1], 0};
    hole[i] = {h[i][0], h[i][1], 0};
  }
  polygon.SetRing(0, outline);
  polygon.SetRing(1, hole);
  polygon.Prepare();
  EXPECT_FALSE(polygon.Contains({2, 2, 0}));
  // A point on the hole's edge is OnEdge for that ring, not Inside, so the polygon keeps it.
  EXPECT_TRUE(polygon.Contains({1, 2, 0}));
  EXPECT_TRUE(polygon.Contains({0.5f, 2, 0}));
  EXPECT_DOUBLE_EQ(polygon.Area(), 12.0);
}

TEST(PoliareaTest, RaysHitFromTheFrontOnly) {
  const auto square = SquareFacingPlusX();
  Vec3 point;
  double t = 0;
  EXPECT_TRUE(square->Intersect(Ray{RayState::Direct, {2, 0.5f, 0.25f}, {-1, 0, 0}}, kMinimumHitDistance, 1e10, point, t));
  EXPECT_EQ(point, Vec3(0, 0.5f, 0.25f));
  EXPECT_DOUBLE_EQ(t, 2.0);
  // Each ray breaks one condition of a hit: the origin's height is negative or zero, the approach
  // speed is zero or negative, or the crossing lies at 1.5 along an edge.
  const struct {
    Vec3 origin, direction;
    const char* what;
  } misses[] = {
      {{-2, 0.5f, 0.5f}, {1, 0, 0}, "from behind"},
      {{0, 0.5f, 0.5f}, {-1, 0, 0}, "from the plane"},
      {{2, 0.5f, 0.5f}, {0, 1, 0}, "parallel"},
      {{2, 0.5f, 0.5f}, {1, 0, 0}, "running away"},
      {{2, 1.5f, 0.5f}, {-1, 0, 0}, "beside the polygon"},
  };
  for (const auto& miss : misses)
    EXPECT_FALSE(square->Intersect(Ray{RayState::Direct, miss.origin, miss.direction}, kMinimumHitDistance, 1e10, point, t)) << miss.what;
}

TEST(PoliareaTest, UnitLengthCheckRefusesOtherDirections) {
  const auto polygon = Quad({0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, FaceOpticsLine::Black(),
                            DirectionCheck::UnitLength);
  Vec3 point;
  double t = 0;
  EXPECT_TRUE(polygon->Intersect(Ray{RayState::Direct, {1, 0.5f, 0.5f}, {-1, 0, 0}}, kMinimumHitDistance, 1e10, point, t));
  EXPECT_FALSE(polygon->Intersect(Ray{RayState::Direct, {1, 0.5f, 0.5f}, {-2, 0, 0}}, kMinimumHitDistance, 1e10, point, t));
  // A length of 0.9999 is off by 1e-4, ten times the accepted deviation.
  EXPECT_FALSE(polygon->Intersect(Ray{RayState::Direct, {1, 0.5f, 0.5f}, {-0.9999f, 0, 0}}, kMinimumHitDistance, 1e10, point, t));
}

TEST(PoliareaTest, GridSizeSpreadsAboutAreaTimesDensityPoints) {
  const struct {
    float du, dv;
    double density;
    // Columns times rows should come near area times density: 14 x 7 = 98 for an area of 2 at
    // density 50, with about two columns to a row to match the sides. Half a point expected gives
    // an empty grid.
    int columns, rows;
  } cases[] = {
      {1, 1, 100, 10, 10}, {2, 1, 50, 14, 7}, {1, 1, 0.5, 0, 0},
      {1, 0.001f, 5000, 5, 1},  // thin along v: one row
      {0.001f, 1, 5000, 1, 5},  // thin along u: one column
  };
  for (const auto& c : cases) {
    // The first edge runs along z, so du sets the columns and dv the rows.
    const auto polygon = Quad({0, 0, 0}, {0, 0, c.du}, {0, c.dv, c.du}, {0, c.dv, 0});
    const GridShape grid = polygon->GridSize(c.density);
    EXPECT_EQ(grid.columns, c.columns) << c.du << " x " << c.dv;
    EXPECT_EQ(grid.rows, c.rows) << c.du << " x " << c.dv;
  }
}

TEST(PoliareaTest, GridPointsAreCellCentres) {
  const auto polygon = Quad({0, 0, 0}, {0, 0, 2}, {0, 1, 2}, {0, 1, 0});  // u = +z, v = +y
  // Column 0 of 4 lies at 1/8 of the length 2 and row 0 of 2 at 1/4 of the width 1, both 0.25;
  // column 3 lies at 7/8, which is 1.75, and row 1 at 0.75.
  EXPECT_EQ(polygon->GridPoint(0, 2, 0, 4), Vec3(0, 0.25f, 0.25f));
  EXPECT_EQ(polygon->GridPoint(1, 2, 3, 4), Vec3(0, 0.75f, 1.75f));
}

}  // namespace
}  // namespace qor::shading
