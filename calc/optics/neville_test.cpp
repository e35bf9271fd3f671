#include "optics/neville.h"

#include <gtest/gtest.h>

#include <vector>

namespace qor::calc {

namespace {

TEST(LocateWavelength, BisectionWithTolerance) {
  const double x[] = {300, 310, 320};
  const struct {
    double v;
    int position;
  } cases[] = {{309.995, 1}, {320, 1}, {320.01, 2}, {299.995, 0}, {299.98, -1}, {315, 1}, {1000, 2}, {0, -1}};
  for (const auto& c : cases) EXPECT_EQ(LocateWavelength(x, 3, c.v), c.position) << c.v;
  EXPECT_EQ(LocateWavelength(x, 0, 300), -1);
}

double Quartic(double w) {
  const double t = (w - 500) / 100;
  return 0.5 + 0.05 * t - 0.02 * t * t + 0.01 * t * t * t - 0.005 * t * t * t * t;  // 0.16 .. 0.52
}

TEST(InterpolateNeville, ExactOnAQuarticInsideTheRange) {
  std::vector<double> x, y;
  for (double w = 300; w <= 700; w += 20) {
    x.push_back(w);
    y.push_back(Quartic(w));
  }
  const int n = static_cast<int>(x.size());
  for (double v : {300.0, 301.0, 333.3, 500.0, 612.5, 690.0, 699.99, 700.0}) {
    double result = -1, error = -1;
    ASSERT_TRUE(InterpolateNeville(x.data(), y.data(), n, 5, v, result, error));
    EXPECT_NEAR(result, Quartic(v), 1e-12) << v;
  }
}

// Data that no polynomial of low degree fits, so that only the window of two samples below the target
// and two above reproduces the value. At 435 nm the window is 410-450 nm, t = (435 - 410) / 10 = 2.5 on
// nodes 0..4; Lagrange's weights there are 3/128, -5/32, 45/64, 15/32 and -5/128, so the value is
// 0.1 (3/128) - 0.5 (5/32) + 0.2 (45/64) + 0.6 (15/32) - 0.4 (5/128) = 0.33046875. The windows one
// sample lower or higher give 0.1195 and 0.4547.
TEST(InterpolateNeville, TheFivePointsAroundTheTargetGiveTheLagrangeValue) {
  const double x[] = {400, 410, 420, 430, 440, 450, 460, 470, 480};
  const double y[] = {0.30, 0.10, 0.50, 0.20, 0.60, 0.40, 0.90, 0.15, 0.70};
  double result = 0, error = 0;
  ASSERT_TRUE(InterpolateNeville(x, y, 9, 5, 435, result, error));
  EXPECT_NEAR(result, 0.33046875, 1e-12);
}

TEST(InterpolateNeville, LineAndLimits) {
  const double x[] = {400, 410, 420, 430, 440, 450};
  const double line[] = {0.90, 0.92, 0.94, 0.96, 0.98, 1.00};
  double result = 0, error = 0;
  ASSERT_TRUE(InterpolateNeville(x, line, 6, 5, 415, result, error));
  EXPECT_NEAR(result, 0.93, 1e-12);
  const double steep[] = {0.90, 0.94, 0.98, 1.02, 1.06, 1.10};
  ASSERT_TRUE(InterpolateNeville(x, steep, 6, 5, 435, result, error));
  EXPECT_EQ(result, 1.0);  // 1.04 is limited to 1
  const double negative[] = {0.1, 0.0, -0.1, -0.2, -0.3, -0.4};
  ASSERT_TRUE(InterpolateNeville(x, negative, 6, 5, 412, result, error));
  EXPECT_EQ(result, 0.0);
}

TEST(InterpolateNeville, OutsideTheMeasuredRangeHoldsTheNearestValue) {
  // A spectrum measured up to 1000 nm: nothing is invented above it.
  const double x[] = {800, 850, 900, 950, 1000};
  const double y[] = {0.80, 0.70, 0.60, 0.50, 0.40};
  double result = 0, error = 1;
  ASSERT_TRUE(InterpolateNeville(x, y, 5, 5, 2500, result, error));
  EXPECT_EQ(result, 0.40);
  EXPECT_EQ(error, 0);
  ASSERT_TRUE(InterpolateNeville(x, y, 5, 5, 300, result, error));
  EXPECT_EQ(result, 0.80);
}

TEST(InterpolateNeville, FewerPointsThanTheWindowAreNotFitted) {
  const double x[] = {400, 500, 600, 700};
  const double y[] = {0.1, 0.2, 0.3, 0.4};
  for (int n : {0, 1, 4}) {
    double result = 7, error = 7;
    EXPECT_FALSE(InterpolateNeville(x, y, n, 5, 450, result, error)) << n;
    EXPECT_EQ(result, 7);
    EXPECT_EQ(error, 7);
  }
  double result = 0, error = 0;
  EXPECT_TRUE(InterpolateNeville(x, y, 4, 4, 450, result, error));  // a window of four fits four points
  EXPECT_NEAR(result, 0.15, 1e-12);
}

}  // namespace

}  // namespace qor::calc
