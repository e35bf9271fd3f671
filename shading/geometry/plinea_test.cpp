/*
 * Checks a ring's point classification and signed area on the unit square, with its normal taken
 * both ways, and on rings too small to enclose anything.
 */
#include "geometry/plinea.h"

#include <gtest/gtest.h>

namespace qor::shading {
namespace {

PLINEA UnitSquare() {
  PLINEA ring(4);
  ring[0] = {0, 0, 0};
  ring[1] = {1, 0, 0};
  ring[2] = {1, 1, 0};
  ring[3] = {0, 1, 0};
  return ring;
}

TEST(PlineaTest, ClassifiesPointsAgainstTheRing) {
  const PLINEA ring = UnitSquare();
  const struct {
    Vec3 point;
    PLINEA::Where where;
  } cases[] = {
      {{1, 0, 0}, PLINEA::OnVertex}, {{0.5f, 0, 0}, PLINEA::OnEdge},   {{0, 0.25f, 0}, PLINEA::OnEdge},
      {{0.3f, 0.6f, 0}, PLINEA::Inside}, {{1.5f, 0.5f, 0}, PLINEA::Outside}, {{2, 0, 0}, PLINEA::Outside},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ring.Contains(c.point, {0, 0, 1}), c.where) << c.point.x << " " << c.point.y;
    // The reversed normal turns an angle sum of 2 pi into -2 pi, which must still read as inside.
    EXPECT_EQ(ring.Contains(c.point, {0, 0, -1}), c.where) << "seen from the other side";
  }
  EXPECT_EQ(PLINEA(0).Contains({0, 0, 0}, {0, 0, 1}), PLINEA::Outside);
}

TEST(PlineaTest, SignedAreaFollowsTheRightHandRule) {
  const PLINEA ring = UnitSquare();
  EXPECT_DOUBLE_EQ(ring.SignedArea({0, 0, 1}), 1.0);
  EXPECT_DOUBLE_EQ(ring.SignedArea({0, 0, -1}), -1.0);
  // Two points span no triangle, so SignedArea returns zero before it starts its fan.
  PLINEA segment(2);
  segment[1] = {1, 0, 0};
  EXPECT_EQ(segment.SignedArea({0, 0, 1}), 0.0);
}

}  // namespace
}  // namespace qor::shading
