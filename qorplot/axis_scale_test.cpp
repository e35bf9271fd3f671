#include "axis_scale.h"

#include <gtest/gtest.h>

namespace qor::plot {
namespace {

struct ScaleCase {
  const char* name;
  double low, high;
  double min, max;
  int tickCount, decimals;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class NiceScaleOf : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(NiceScaleOf, HoldsTheDataWithRoundTicks) {
  const ScaleCase& c = GetParam();
  const AxisScale scale = NiceScale(c.low, c.high);
  EXPECT_NEAR(scale.min, c.min, 1e-12);
  EXPECT_NEAR(scale.max, c.max, 1e-9);
  EXPECT_EQ(scale.tickCount, c.tickCount);
  EXPECT_EQ(scale.decimals, c.decimals);
  EXPECT_LE(scale.min, std::min(c.low, c.high));
  EXPECT_GE(scale.max, std::max(c.low, c.high));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NiceScaleOf,
    ::testing::Values(ScaleCase{"Reflectances", 0.0, 0.92, 0.0, 1.0, 11, 1},
                      ScaleCase{"ExactlyOnTicks", 0.0, 0.9, 0.0, 0.9, 10, 1},
                      ScaleCase{"Angles", 0, 90, 0, 90, 10, 0},
                      ScaleCase{"MirroredAngles", -90, 90, -100, 100, 11, 0},
                      ScaleCase{"SolarWavelengths", 300, 2500, 0, 2500, 6, 0},
                      ScaleCase{"NarrowBand", 0.801, 0.8123, 0.8, 0.814, 8, 3},
                      ScaleCase{"Reversed", 90, 0, 0, 90, 10, 0},
                      ScaleCase{"FlatAtZero", 0, 0, -0.1, 0.1, 11, 2},
                      ScaleCase{"FlatAtFive", 5, 5, 4.5, 5.5, 11, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qor::plot
