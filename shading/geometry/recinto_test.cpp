#include "geometry/recinto.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qor::shading
