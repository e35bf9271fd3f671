/*
 * Checks the plane geometry helpers against results known in closed form and against conservation
 * laws. Square, triangle and collinear edges pin single view factors, an irregular pentagon tests
 * the sum and reciprocity rules, and the projection is checked outside its target segment and for
 * parallel lines.
 */
#include "int_lou/plane_geometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace qor::int_lou {
namespace {

TEST(CrossedStrings, MatchesTheClosedFormsOfASquareAndATriangle) {
  const Vec2 a{0, 0}, b{1, 0}, c{1, 1}, d{0, 1};  // counter-clockwise
  // The two diagonals total 2 sqrt(2) and the two sides 2, so the factor is (2 sqrt(2) - 2) / 2.
  EXPECT_NEAR(CrossedStringsViewFactor(a, b, c, d), std::sqrt(2.0) - 1.0, 1e-15);        // opposite
  EXPECT_NEAR(CrossedStringsViewFactor(a, b, b, c), 1.0 - std::sqrt(0.5), 1e-15);        // adjacent
  const Vec2 t0{0, 0}, t1{1, 0}, t2{0.5, std::sqrt(0.75)};
  EXPECT_NEAR(CrossedStringsViewFactor(t0, t1, t1, t2), 0.5, 1e-15);  // equilateral: half each
  EXPECT_EQ(CrossedStringsViewFactor({0, 0}, {1, 0}, {2, 0}, {3, 0}), 0.0);  // one line sees nothing
}

TEST(CrossedStrings, ConvexPolygonRowsSumToOneAndObeyReciprocity) {
  const std::vector<Vec2> p = {{0, 0}, {2, -0.5}, {3, 1}, {1.5, 2.5}, {-0.5, 1.2}};
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    double sum = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
      if (i == j) continue;
      const double fij = CrossedStringsViewFactor(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]);
      const double fji = CrossedStringsViewFactor(p[j], p[(j + 1) % n], p[i], p[(i + 1) % n]);
      // Reciprocity: edge length times view factor must be the same in both directions.
      EXPECT_NEAR(Length(p[(i + 1) % n] - p[i]) * fij, Length(p[(j + 1) % n] - p[j]) * fji, 1e-14);
      sum += fij;
    }
    EXPECT_NEAR(sum, 1.0, 1e-14) << "edge " << i;
  }
}

TEST(ProjectAlong, FindsTheFractionOnTheTargetLine) {
  // The fraction is not clamped: cross((2, 1), (-1, -1)) / cross((0, 4), (-1, -1)) = -1 / 4.
  const auto t = ProjectAlong({2, 1}, {-1, -1}, {0, 0}, {0, 4});  // reaches x = 0 at y = -1
  ASSERT_TRUE(t.has_value());
  EXPECT_DOUBLE_EQ(*t, -0.25);
  EXPECT_FALSE(ProjectAlong({2, 1}, {0, 1}, {0, 0}, {0, 4}).has_value());  // parallel
}

}  // namespace
}  // namespace qor::int_lou
